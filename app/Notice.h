// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ReportMailing.h"

#include <cstddef>
#include <filesystem>
#include <optional>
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
    // The detailed text, one remark a line, which the user opens with the box's own button; none
    // when empty.
    std::string Details{};
    // Where every line of the details can be read, for a box that has no room for them all:
    // "w pliku zestawnik 21.12.2026.xlsx, arkusz „Uwagi”".
    std::string DetailsKeptIn{};
    // When set, the box offers to open this file with the desktop's program for it.
    std::filesystem::path FileToOpen{};
    // When set, the box offers to open this folder with the desktop's file manager.
    std::filesystem::path FolderToOpen{};
    // When set, the box offers "Wyślij raporty…", which opens the window that sends these reports.
    std::optional<TMailing> Mailing{};

    bool operator==(const TNotice&) const = default;
};

// The notice's details as a box with room for that many lines shows them: all of them when they
// fit, else the first ones and a last line "… i N dalszych uwag (wszystkie …)." naming where
// they all are.
std::string DetailsShown(const TNotice& notice, std::size_t lines);
