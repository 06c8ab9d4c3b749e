// SPDX-License-Identifier: GPL-3.0-or-later

#include "MainForm.h"

#include "CompletionMessage.h"
#include "ErrorText.h"
#include "Joined.h"
#include "ListFileName.h"
#include "RemarkLine.h"
#include "RunList.h"

#include <exception>
#include <string>
#include <vector>

namespace {

// Holds the user's choices as one value and sends each edit through Change, which stores it and
// tells the view only when something differs. The setters therefore edit a copy: changing Choices
// in place would leave Change nothing to compare. Start saves the choices, builds a run's request
// from them and turns the outcome, be it a missing folder, a finished run or an exception, into a
// notice; End only saves.
TNotice CompletionNotice(const TRunResult& result) {
    std::vector<std::string> report;
    report.reserve(result.Remarks.size());
    for (const TRemark& remark : result.Remarks) {
        report.push_back(RemarkLine(remark));
    }
    return {.Kind = TNoticeKind::Information,
            .Title = "Komunikat",
            .Text = CompletionMessage(
                result, {.RemarkCount = true, .Cabrillo3Action = "Zaznacz „Cabrillo 3”"}),
            .Details = Joined(report, "\n"),
            .FileToOpen = result.ListPath};
}

} // namespace

TMainForm::TMainForm(const TWorkbookWriter* workbookWriter) : WorkbookWriter(workbookWriter) {}

void TMainForm::SetFolder(const std::filesystem::path& folder) {
    TKeptChoices choices = Choices;
    choices.Folder = folder;
    Change(choices);
}

void TMainForm::SetOption(bool TListOptions::*option, bool on) {
    TKeptChoices choices = Choices;
    choices.Options.*option = on;
    Change(choices);
}

void TMainForm::SetWholeCategory(bool whole) {
    TKeptChoices choices = Choices;
    choices.Options.CategoryMode = whole ? cmWhole : cmFirstLetter;
    Change(choices);
}

void TMainForm::SetWorkbook(bool on) {
    TKeptChoices choices = Choices;
    choices.Workbook = on;
    Change(choices);
}

void TMainForm::Restore(const TSettingsStore& store) {
    // The restored choices arrive as one value, so the view is told at most once however many of
    // them differ.
    Change(RestoreChoices(store, Choices));
}

TNotice TMainForm::Start(TRunProgress& progress) {
    // Comes before the folder check, so the choices are kept even when the run is refused or
    // fails.
    Keep();
    if (Choices.Folder.empty()) {
        // Titled in English, as this one box always was.
        return {.Kind = TNoticeKind::Error, .Title = "Error", .Text = "Brak katalogu źródłowego!"};
    }
    TRunRequest request{
        .Folder = Choices.Folder, .Options = Choices.Options, .DateText = TodayShortDate()};
    if (Choices.Workbook) {
        request.Target.Workbook = WorkbookWriter;
    }
    // Covers the making of the completion notice as well as the run; an exception not derived from
    // std::exception passes through to the caller.
    try {
        return CompletionNotice(RunList(request, progress));
    } catch (const std::exception& failure) {
        return {.Kind = TNoticeKind::Error,
                .Title = std::string(ProgramTitle),
                .Text = FailureText(failure)};
    }
}

void TMainForm::End() {
    Keep();
}

void TMainForm::Change(const TKeptChoices& choices) {
    // Stops a loop: a view that sets its boxes while redrawing may call a setter again with the
    // value already held.
    if (choices == Choices) {
        return;
    }
    // Stored before the call, because the view reads the new state back through the form's
    // getters.
    Choices = choices;
    if (Changed) {
        Changed();
    }
}

void TMainForm::Keep() {
    if (Store != nullptr) {
        SaveChoices(Choices, *Store);
    }
}
