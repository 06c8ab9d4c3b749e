// SPDX-License-Identifier: GPL-3.0-or-later

#include "MainForm.h"

#include "CompletionNotice.h"
#include "ErrorText.h"
#include "ListFileName.h"
#include "RunList.h"

#include <exception>
#include <stop_token>
#include <string>
#include <utility>

namespace {

// What the run gives the view: the completion, the failure, or nothing once it stopped.
std::optional<TNotice> RunOutcome(const TRunRequest& request, TRunProgress& progress,
                                  bool workbookAvailable) {
    // Both ways of ending early become return values here, so neither a stop nor a std::exception
    // leaves the run's thread, where it would end the program.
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
    // Each setter edits a copy and hands it to Change, which compares it with the current choices
    // to see whether the view must be told.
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
    // Comes before the checks, so the choices are kept even when a run is going on or no folder is
    // set.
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
    // Cleared before the thread exists, since from then on Outcome belongs to the run's thread
    // until Finish or AbandonRun has joined it.
    EndAsked = false;
    Outcome.reset();
    // The progress is captured by reference and the form by pointer, so both must outlive the run.
    // Outcome is set before ended is called, so a view woken by ended finds it ready. Running
    // stays true after ended, until the thread is joined.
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
    // Must be called on a thread other than the run's own, which cannot join itself. The join also
    // makes the Outcome written there visible here without a lock.
    Run.join();
    Run = {};
    TRunEnd end{.Notice = std::move(Outcome), .EndProgram = EndAsked};
    // Moving from an optional leaves it holding a moved-from notice, so it is emptied explicitly.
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
    // Only noted here: the call returns without waiting, and Finish hands the wish on to the view.
    EndAsked = true;
    Run.request_stop();
    return false;
}

void TMainForm::AbandonRun() {
    if (Running()) {
        Run.request_stop();
        // The run still calls ended on its thread before this returns, so ended must not wait for
        // the thread that is blocked here.
        Run.join();
        Run = {};
        Outcome.reset();
        EndAsked = false;
    }
}

std::unique_ptr<TSendForm> TMainForm::SendForm(const TMailing& mailing) const {
    auto form = std::make_unique<TSendForm>(mailing, Sending);
    if (Store != nullptr) {
        form->Restore(*Store);
    }
    form->KeepChoicesIn(Store);
    return form;
}

void TMainForm::Change(const TKeptChoices& choices) {
    // Setting a value the form already has ends here, so a view that redraws from Changed and
    // thereby calls a setter again does not loop.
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
