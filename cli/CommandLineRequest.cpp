// SPDX-License-Identifier: GPL-3.0-or-later

#include "CommandLineRequest.h"

#include "CheckOptions.h"
#include "InstalledFiles.h"
#include "Joined.h"
#include "ListFileName.h"
#include "RulesChoice.h"
#include "Utf8Path.h"

#ifdef ZESTAWNIK_WORKBOOK
#include "WorkbookBeside.h"
#include "XlsxWorkbook.h"
#endif

#include <vector>

namespace {

// Where --rules finds a rules file by its identifier: the installed ones, then the source tree's.
std::vector<std::filesystem::path> RulesFolders() {
    return {InstalledRulesFolder(), PathFromUtf8(ZESTAWNIK_SOURCE_RULES)};
}

} // namespace

// Only Request or Mistake is filled. The caller takes a missing Request as bad usage, so every
// early return here has to set Mistake.
TRequestOrMistake BuildRequest(const TCommandLineChoices& choices) {
    TListOptions options = choices.Options;
    options.Category = !choices.NoCategory;
    options.CategoryMode = choices.WholeCategory ? cmWhole : cmFirstLetter;
    // Overrides whatever the options held before: the address is on, and split rather than whole.
    if (choices.AddressColumns) {
        options.Address = true;
        options.AddressAsWhole = false;
    }
    // Stays empty without --check, and the repeat, window, mode and period choices are then not
    // read at all.
    std::optional<TCheckRequest> checkOptions;
    if (choices.Check) {
        TCheckRequest checking;
        checking.RepeatMinutes =
            choices.Repeat.empty() ? std::nullopt : MinutesValue(choices.Repeat);
        checking.WindowMinutes =
            choices.Window.empty() ? std::nullopt : MinutesValue(choices.Window);
        checking.AnyMode = choices.AnyMode;
        if (const std::vector<std::string>& period = choices.Period; !period.empty()) {
            // Both moments are dereferenced untested: this relies on the parser having let through
            // exactly two values, each already checked by its option.
            checking.Period =
                TCheckOptions::TPeriod{*MinuteOfMoment(period[0]), *MinuteOfMoment(period[1])};
            // Only an end earlier than the start is refused; a period starting and ending in the
            // same minute passes.
            if (checking.Period->To < checking.Period->From) {
                return {.Mistake = "koniec --period przed jego początkiem: " + Joined(period, " ")};
            }
        }
        checkOptions = checking;
    }
    TListTarget target;
    if (choices.Output == "-") {
        target.StandardOutput = true;
    } else {
        target.File = PathFromUtf8(choices.Output);
    }
#ifdef ZESTAWNIK_WORKBOOK
    // Static because the target keeps a pointer to it and leaves this function inside the request;
    // a plain local would be gone by then.
    static const TXlsxWorkbook xlsx;
    if (choices.Workbook) {
        target.Workbook = &xlsx;
        // The workbook's place is worked out from the target, so its list file has to be set
        // before this call.
        const TWorkbookBeside beside = WorkbookBesideList(target);
        target.WorkbookFile = beside.File;
        // Checked here: it takes -o and --xlsx together, and the parser checks one at a time.
        if (beside.TakesTheListsPlace) {
            return {.Mistake = "arkusz miałby nazwę listy: " + choices.Output};
        }
    }
#endif

    // Without -j the jobs text is empty and gives 0. Without --rules the path stays empty and no
    // folder is searched.
    return {.Request = TRunRequest{
                .Folder = PathFromUtf8(choices.Folder),
                .Options = options,
                .Target = target,
                .ReadingJobs = JobsValue(choices.Jobs),
                .DateText = TodayShortDate(),
                .Check = checkOptions,
                .RulesFile = choices.Rules.empty() ? std::filesystem::path()
                                                   : ChosenRulesFile(choices.Rules, RulesFolders()),
                .CountryFile = PathFromUtf8(choices.CountryFile)}};
}
