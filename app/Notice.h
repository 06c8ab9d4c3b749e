// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// The program's title, which also heads the box of a failure.
inline constexpr std::string_view ProgramTitle = "Zestawnik";

enum class TNoticeKind { Error, Information };

// A message the windows show in a box, as the model words it. OK is its default button.
struct TNotice {
    TNoticeKind Kind = TNoticeKind::Information;
    std::string Title{};
    std::string Text{};
    // The detailed text, which the user opens with the box's own button; none when empty.
    std::string Details{};
    // When set, the box offers to open this file with the desktop's program for it.
    std::filesystem::path FileToOpen{};

    bool operator==(const TNotice&) const = default;
};
