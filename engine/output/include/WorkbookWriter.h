// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "CheckSheets.h"
#include "ParticipantTable.h"
#include "Remark.h"
#include "ScoreSheet.h"

#include <filesystem>
#include <system_error>
#include <vector>

// Writes a run's participants as a spreadsheet workbook. The engine knows no workbook format:
// a front end that offers workbooks hands the run a writer from the workbook library.
class TWorkbookWriter {
public:
    virtual ~TWorkbookWriter() = default;

    // Writes the whole workbook of the run's participants and its report to a new file of that
    // name, alone in a private folder where the writer keeps its own temporary files too; no
    // reason only when the file is known to be whole, else the reason.
    virtual std::error_code Write(const std::filesystem::path& file, const TParticipantTable& table,
                                  const std::vector<TRemark>& remarks) const = 0;

    // The same with the QSO check's sheets after them; a writer that has none writes the rest.
    virtual std::error_code WriteWithCheck(const std::filesystem::path& file,
                                           const TParticipantTable& table,
                                           const std::vector<TRemark>& remarks,
                                           const TCheckSheets& /*check*/) const {
        return Write(file, table, remarks);
    }

    // Either of the above, with the scores' sheet after them where there are scores; a writer
    // that has none writes the rest.
    virtual std::error_code WriteWithSheets(const std::filesystem::path& file,
                                            const TParticipantTable& table,
                                            const std::vector<TRemark>& remarks,
                                            const TCheckSheets* check,
                                            const std::vector<TScoreRow>* /*scores*/) const {
        return check == nullptr ? Write(file, table, remarks)
                                : WriteWithCheck(file, table, remarks, *check);
    }
};
