// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Notice.h"
#include "Settings.h"

#include <filesystem>
#include <functional>

class TRunProgress;
class TWorkbookWriter;

// What the main window means: the source folder, the options that decide the list's columns,
// "arkusz XLSX", and what "Start" and "Koniec" do. Its views draw it and forward what the user
// does; it knows none of them.
class TMainForm {
public:
    // The writer "arkusz XLSX" writes workbooks with; null in a build that writes none, where
    // the box cannot be ticked.
    explicit TMainForm(const TWorkbookWriter* workbookWriter = nullptr);

    const std::filesystem::path& Folder() const { return Choices.Folder; }
    const TListOptions& Options() const { return Choices.Options; }
    bool Workbook() const { return Choices.Workbook; }
    bool WorkbookAvailable() const { return WorkbookWriter != nullptr; }
    // "Adres jako całość" matters, and shows, only while "adres" is ticked.
    bool AddressAsWholeShown() const { return Choices.Options.Address; }

    // The folder the next run reads, as the chooser's "Wybierz" gives it.
    void SetFolder(const std::filesystem::path& folder);
    void SetOption(bool TListOptions::*option, bool on);
    void SetWholeCategory(bool whole);
    void SetWorkbook(bool on);

    // Puts the choices kept in the store on the form.
    void Restore(const TSettingsStore& store);
    // Where the form keeps its choices when a run starts and when the program ends; without a
    // store it keeps nothing.
    void KeepChoicesIn(TSettingsStore* store) { Store = store; }

    // "Start": keeps the choices, then reads the folder's logs and writes the list (and the
    // workbook), telling the progress how far it got. The notice to show: the missing folder,
    // the completion with its report, or the failure.
    TNotice Start(TRunProgress& progress);
    // "Koniec" and the close box: keeps the choices; the view then ends the program.
    void End();

    // Called whenever the form's state changes, for its view to draw it again.
    std::function<void()> Changed;

private:
    void Change(const TKeptChoices& choices);
    void Keep();

    const TWorkbookWriter* WorkbookWriter;
    TKeptChoices Choices;
    TSettingsStore* Store = nullptr;
};
