// SPDX-License-Identifier: GPL-3.0-or-later

#include "MainForm.h"

#include "CompletionMessage.h"
#include "ErrorText.h"
#include "Joined.h"
#include "ListFileName.h"
#include "RemarkLine.h"
#include "RunList.h"

#include <exception>
#include <stop_token>
#include <string>
#include <vector>

namespace {

// Where the box's cut report sends the user for all of it.
std::string RemarksKeptIn(const TRunResult& result, bool workbookAvailable) {
    if (!result.WorkbookName.empty()) {
        return "w pliku " + result.WorkbookName + ", arkusz „Uwagi”";
    }
    if (workbookAvailable) {
        return "w arkuszu „Uwagi” pliku XLSX: zaznacz „arkusz XLSX”";
    }
    return "w raporcie zestawnik-cli";
}

TNotice CompletionNotice(const TRunResult& result, const std::filesystem::path& folder,
                         bool workbookAvailable) {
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
            .DetailsKeptIn = RemarksKeptIn(result, workbookAvailable),
            .FileToOpen = result.ListPath,
            .FolderToOpen = folder};
}

// What the run gives the view: the completion, the failure, or nothing once it stopped.
std::optional<TNotice> RunOutcome(const TRunRequest& request, TRunProgress& progress,
                                  bool workbookAvailable) {
    try {
        return CompletionNotice(RunList(request, progress), request.Folder, workbookAvailable);
    } catch (const TRunStopped&) {
        return std::nullopt;
    } catch (const std::exception& failure) {
        return TNotice{.Kind = TNoticeKind::Error,
                       .Title = std::string(ProgramTitle),
                       .Text = FailureText(failure)};
    }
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

void TMainForm::SetCheck(bool on) {
    TKeptChoices choices = Choices;
    choices.Check = on;
    Change(choices);
}

void TMainForm::Restore(const TSettingsStore& store) {
    Change(RestoreChoices(store, Choices));
}

std::optional<TNotice> TMainForm::Start(TRunProgress& progress, std::function<void()> ended) {
    Keep();
    if (Running()) {
        return std::nullopt;
    }
    if (Choices.Folder.empty()) {
        // Titled in English, as this one box always was.
        return TNotice{
            .Kind = TNoticeKind::Error, .Title = "Error", .Text = "Brak katalogu źródłowego!"};
    }
    TRunRequest request{
        .Folder = Choices.Folder, .Options = Choices.Options, .DateText = TodayShortDate()};
    if (Choices.Workbook) {
        request.Target.Workbook = WorkbookWriter;
    }
    if (Choices.Check) {
        request.Check = TCheckRequest{};
    }
    EndAsked = false;
    Outcome.reset();
    Run = std::jthread([this, request = std::move(request), &progress, ended = std::move(ended),
                        available = WorkbookAvailable()](std::stop_token stop) mutable {
        request.Stop = std::move(stop);
        Outcome = RunOutcome(request, progress, available);
        ended();
    });
    if (Changed) {
        Changed();
    }
    return std::nullopt;
}

TRunEnd TMainForm::Finish() {
    if (!Running()) {
        return {};
    }
    Run.join();
    Run = {};
    TRunEnd end{.Notice = std::move(Outcome), .EndProgram = EndAsked};
    Outcome.reset();
    EndAsked = false;
    // A stop that came once the files were being put in place: they all are, and the box says so
    // before the program ends.
    if (end.EndProgram && end.Notice && end.Notice->Kind == TNoticeKind::Information) {
        end.Notice->Text = "Wybrano „Koniec”, gdy wyniki były już zapisywane: zapis "
                           "dokończono.\n\n" +
                           end.Notice->Text;
    }
    if (Changed) {
        Changed();
    }
    return end;
}

bool TMainForm::End() {
    Keep();
    if (!Running()) {
        return true;
    }
    EndAsked = true;
    Run.request_stop();
    return false;
}

void TMainForm::AbandonRun() {
    if (Running()) {
        Run.request_stop();
        Run.join();
        Run = {};
        Outcome.reset();
        EndAsked = false;
    }
}

void TMainForm::Change(const TKeptChoices& choices) {
    if (choices == Choices) {
        return;
    }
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
