// SPDX-License-Identifier: GPL-3.0-or-later

#include "SafeFileNames.h"

#include "TextEncoding.h"
#include "TextHelpers.h"

#include <algorithm>
#include <iterator>
#include <set>

namespace {

// The text with every character that a file name cannot hold on some system as '-'.
std::string PortableText(std::string text) {
    for (char& c : text) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F ||
            std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos) {
            c = '-';
        }
    }
    return text;
}

// Whether the upper-cased word is one that Windows keeps for a device.
bool IsDeviceName(std::string_view word) {
    constexpr std::string_view Devices[] = {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"};
    if (std::find(std::begin(Devices), std::end(Devices), word) != std::end(Devices)) {
        return true;
    }
    if (!word.starts_with("COM") && !word.starts_with("LPT")) {
        return false;
    }
    const std::string_view number = word.substr(3);
    // Windows counts the superscript digits one to three as digits of a port.
    constexpr std::string_view Superscripts[] = {"\u00B9", "\u00B2", "\u00B3"};
    return (number.size() == 1 && number[0] >= '0' && number[0] <= '9') ||
           std::find(std::begin(Superscripts), std::end(Superscripts), number) !=
               std::end(Superscripts);
}

// The name with '-' after a device's name that Windows would read it as: the part before the
// first '.', spaces after it aside, in any letter case.
std::string WithoutDevice(std::string name) {
    const std::string_view word =
        StripTrailingSpaces(std::string_view(name).substr(0, name.find('.')));
    std::string upper(word);
    UpperCaseAscii(upper);
    if (IsDeviceName(upper)) {
        name.insert(word.size(), 1, '-');
    }
    return name;
}

std::size_t LengthOf(std::string_view text, const TFileNameRules& rules) {
    return rules.Utf16 ? CodePointCount(text) +
                             static_cast<std::size_t>(std::count_if(
                                 text.begin(), text.end(),
                                 [](char c) { return static_cast<unsigned char>(c) >= 0xF0; }))
                       : text.size();
}

// The stem cut to leave room for the tail, then the tail.
std::string Fitted(std::string_view stem, std::string_view tail, const TFileNameRules& rules) {
    const std::size_t tailLength = LengthOf(tail, rules);
    const std::size_t room = rules.Longest > tailLength ? rules.Longest - tailLength : 0;
    return std::string(FittingPrefix(stem, room, rules.Utf16)) + std::string(tail);
}

} // namespace

std::vector<std::string> SafeFileNames(const std::vector<std::string>& wanted,
                                       std::string_view extension, const TFileNameRules& rules) {
    std::vector<std::string> names(wanted.size());
    // Each name as the file system compares it.
    std::set<std::string> taken;
    const auto key = [&](const std::string& name) {
        return rules.IgnoresCase ? SimpleUpperCase(name) : name;
    };
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        if (wanted[i].empty()) {
            continue;
        }
        const std::string stem = WithoutDevice(PortableText(wanted[i]));
        std::string name = Fitted(stem, extension, rules);
        for (int n = 2; taken.contains(key(name)); ++n) {
            name = Fitted(stem, " (" + std::to_string(n) + ")" + std::string(extension), rules);
        }
        taken.insert(key(name));
        names[i] = std::move(name);
    }
    return names;
}
