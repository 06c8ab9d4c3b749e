// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ParticipantTable.h"
#include "WorkbookWriter.h"

#include <filesystem>

// The workbook that goes with a list file: its name with ".xlsx" in place of its extension.
std::filesystem::path WorkbookFileFor(const std::filesystem::path& listFile);

// Writes the workbook whole or not at all: inside a new private folder beside the target (see
// CreatePrivateFolder), flushed to disk and put in place as the list is (replacing the target, or
// a symbolic link standing at its name); the folder goes then, or with an interrupt. Private
// folders over an hour old, left there by a run that was killed, are removed first. A failure
// throws TFileError naming the target and leaves the target as it was.
// With the QSO check's rows, the workbook has the check's sheets as well.
void WriteWorkbookFile(const TWorkbookWriter& writer, const std::filesystem::path& target,
                       const TParticipantTable& table, const std::vector<TRemark>& remarks,
                       const TCheckSheets* check = nullptr);
