// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <string_view>

// "zestawnik <date>.txt", every character of the date that cannot stand in a file name made '-'.
std::string ListFileName(std::string_view dateText);

// Today's date in the user's short date format (UserShortDate).
std::string TodayShortDate();
