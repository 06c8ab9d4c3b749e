// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <string_view>

// The text with its control characters written out as escapes ("\n", "\r", "\t", "\x1b" for the
// C0 ones and DEL, "\u009b" for the C1 ones in UTF-8), so that a file name or a log's text cannot
// move the cursor, clear the screen or break a message's line on a terminal. Other bytes pass
// unchanged.
std::string EscapeControls(std::string_view text);
