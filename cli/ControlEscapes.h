// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <string_view>

// The text with its control bytes written out as escapes ("\n", "\r", "\t", "\x1b"), so that a
// file name cannot move the cursor, clear the screen or break a message's line on a terminal.
// Other bytes pass unchanged.
std::string EscapeControls(std::string_view text);
