// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Notice.h"
#include "SendForm.h"
#include "Settings.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <utility>

class TRunProgress;
class TWorkbookWriter;

// What the view does once a run has ended.
struct TRunEnd {
    // The box to show: the completion with its report, or the failure; none for a run that
    // stopped as "Koniec" asked.
    std::optional<TNotice> Notice{};
    // Whether the program ends then (once the box is closed), as "Koniec" or the close box asked
    // during the run.
    bool EndProgram = false;
};

// What the main window means: the source folder, the options that decide the list's columns,
// "arkusz XLSX", and what "Start" and "Koniec" do. Its views draw it and forward what the user
// does; it knows none of them. A run goes on a thread of its own, so that the window stays drawn
// and "Koniec" can stop it; everything else is called on the view's thread.
class TMainForm {
public:
    // The writer "arkusz XLSX" writes workbooks with; null in a build that writes none, where
    // the box cannot be ticked.
    explicit TMainForm(const TWorkbookWriter* workbookWriter = nullptr);

    const std::filesystem::path& Folder() const { return Choices.Folder; }
    const TListOptions& Options() const { return Choices.Options; }
    bool Workbook() const { return Choices.Workbook; }
    bool WorkbookAvailable() const { return WorkbookWriter != nullptr; }
    // "kontrola QSO": the run checks every QSO against the other station's log too.
    bool Check() const { return Choices.Check; }
    // "Adres jako całość" matters, and shows, only while "adres" is ticked.
    bool AddressAsWholeShown() const { return Choices.Options.Address; }

    // The folder the next run reads, as the chooser's "Wybierz" gives it.
    void SetFolder(const std::filesystem::path& folder);
    void SetOption(bool TListOptions::*option, bool on);
    void SetWholeCategory(bool whole);
    void SetWorkbook(bool on);
    void SetCheck(bool on);

    // Puts the choices kept in the store on the form.
    void Restore(const TSettingsStore& store);
    // Where the form keeps its choices when a run starts and when the program ends; without a
    // store it keeps nothing.
    void KeepChoicesIn(TSettingsStore* store) { Store = store; }

    // "Start": keeps the choices, then starts the run on a thread of its own, which reads the
    // folder's logs and writes the list (and the workbook, and the QSO check's files), telling the
    // progress how far it got, and calls ended once it is over, both on the run's thread; the view
    // then calls Finish on its own. Without a folder nothing starts: the notice to show instead.
    std::optional<TNotice> Start(TRunProgress& progress, std::function<void()> ended);
    // While a run goes on, "Start" is disabled.
    bool Running() const { return Run.joinable(); }
    // Waits for the run's end (at once after ended was called) and says what the view does next.
    TRunEnd Finish();
    // "Koniec" and the close box: keeps the choices; true when the view ends the program now.
    // During a run it asks the run to stop and gives false: Finish then says to end it.
    bool End();
    // For a view that goes away during a run: stops it and waits for it, showing nothing.
    void AbandonRun();

    // The window "Wyślij raporty…" opens for the box's reports: its choices kept in the form's
    // store, sending through the form's function.
    std::unique_ptr<TSendForm> SendForm(const TMailing& mailing) const;
    // How that window sends: SendReports unless a test gives its own.
    void SendThrough(TSendFunction send) { Sending = std::move(send); }

    // Called whenever the form's state changes, for its view to draw it again.
    std::function<void()> Changed;

private:
    void Change(const TKeptChoices& choices);
    void Keep();

    const TWorkbookWriter* WorkbookWriter;
    TKeptChoices Choices;
    TSettingsStore* Store = nullptr;
    TSendFunction Sending = SendReports;
    // What the run gave (written on its thread before it ends), whether "Koniec" asked it to
    // stop, and the run going on: last, so that it is stopped and waited for first.
    std::optional<TNotice> Outcome;
    bool EndAsked = false;
    std::jthread Run;
};
