// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ParticipantTable.h"
#include "WorkbookWriter.h"

#include <filesystem>
#include <memory>

// The workbook that goes with a list file: its name with ".xlsx" in place of its extension.
std::filesystem::path WorkbookFileFor(const std::filesystem::path& listFile);

// A workbook written whole or not at all: inside a new private folder beside the target (see
// CreatePrivateFolder), read back and flushed to disk, then put in place by Commit as the list is
// (replacing the target, or a symbolic link standing at its name); the folder goes with the
// object, or with an interrupt. Private folders over an hour old, left there by a run that was
// killed, are removed first. A failure throws TFileError naming the target and leaves the target
// as it was.
class TWorkbookFile {
public:
    // Writes the workbook; with the QSO check's rows, it has the check's sheets as well, and with
    // the scores' rows their sheet.
    TWorkbookFile(const TWorkbookWriter& writer, const std::filesystem::path& target,
                  const TParticipantTable& table, const std::vector<TRemark>& remarks,
                  const TCheckSheets* check = nullptr,
                  const std::vector<TScoreRow>* scores = nullptr);
    ~TWorkbookFile();
    TWorkbookFile(const TWorkbookFile&) = delete;
    TWorkbookFile& operator=(const TWorkbookFile&) = delete;

    void Commit();

private:
    std::filesystem::path Target;
    std::unique_ptr<class TWorkbookFolder> Folder; // where the workbook is written
};
