// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// How a folder's file system takes the names of its files.
struct TFileNameRules {
    // The longest name: in bytes, or in UTF-16 units where Utf16 is set.
    std::size_t Longest = 255;
    bool Utf16 = false;
    // Whether names that differ only in letter case (Unicode's simple upper case) name one file.
    bool IgnoresCase = false;
};

// The names of new files of one folder, from the names wanted for them (UTF-8, without the
// extension), in order: each character that some system's file names cannot hold ('/', '\', ':',
// '*', '?', '"', '<', '>', '|' and the control characters) as '-'; a name that Windows keeps for a
// device (CON, PRN, AUX, NUL, COM0-COM9, LPT0-LPT9, COM¹-COM³, LPT¹-LPT³, CONIN$, CONOUT$ in any
// letter case, before its first '.', also with spaces after it) with '-' after the device's name;
// cut on a character's boundary so that it fits the rules' limit with its extension; and, where it
// is one name with an earlier one as the file system compares names, " (2)", " (3)"... before the
// extension, cut further to make room. An empty name wanted gets an empty name.
std::vector<std::string> SafeFileNames(const std::vector<std::string>& wanted,
                                       std::string_view extension, const TFileNameRules& rules);
