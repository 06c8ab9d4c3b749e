// SPDX-License-Identifier: GPL-3.0-or-later

#include "WorkbookBeside.h"

#include "ListPlace.h"
#include "WorkbookFile.h"

namespace {

// Whether the two names lead to one file once their links are followed.
bool LeadToOneFile(const std::filesystem::path& one, const std::filesystem::path& other) {
    std::error_code ignored;
    // The weak form resolves the part of a path that exists and keeps the rest, so a workbook not
    // yet written can be compared too.
    return std::filesystem::weakly_canonical(LinkedName(one), ignored) ==
           std::filesystem::weakly_canonical(LinkedName(other), ignored);
}

} // namespace

TWorkbookBeside WorkbookBesideList(const TListTarget& target) {
    const TListPlace place = FindListPlace(target, {});
    if (target.File.empty() || place.Kind != TListPlace::lpReplaced) {
        return {};
    }
    std::error_code ignored;
    // Only a link moves the workbook to where the list really goes; otherwise the name stays as
    // given.
    const bool link =
        std::filesystem::is_symlink(std::filesystem::symlink_status(target.File, ignored));
    TWorkbookBeside beside{WorkbookFileFor(link ? place.File : target.File), false};
    // A list already named "lista.xlsx" yields that same name.
    beside.TakesTheListsPlace = LeadToOneFile(beside.File, place.File);
    return beside;
}
