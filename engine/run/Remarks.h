// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ParticipantTable.h"
#include "Remark.h"

#include <string>
#include <vector>

// A file of the folder not read for its name, and the kind of its remark (SkippedFileKind).
struct TSkippedFile {
    std::string Name;
    TRemarkKind Kind = TRemarkKind::SkippedFile;
};

// The report of a run that read the table's logs and passed over the skipped files (the folder's
// files not read for their names, in reading order): every remark, kind by kind in the order of
// TRemarkKind, each kind in reading order. The program's own files are no remark.
std::vector<TRemark> FindRemarks(const TParticipantTable& table,
                                 const std::vector<TSkippedFile>& skippedFiles);
