// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "WorkbookWriter.h"

// The run's workbook as an .xlsx file, written with libxlsxwriter: a sheet "Uczestnicy" with every
// column of every log, the text decoded to UTF-8 and the counts as numbers, and a sheet "Uwagi"
// with the report when there is one; with the QSO check, a sheet "Kontrola" with a row for each
// checked log and a sheet "QSO" (continued on "QSO 2", "QSO 3", ... past a sheet's last row)
// with a row for each QSO line; with the scores, a sheet "Wyniki" with a row for each scored log.
class TXlsxWorkbook : public TWorkbookWriter {
public:
    std::error_code Write(const std::filesystem::path& file, const TParticipantTable& table,
                          const std::vector<TRemark>& remarks) const override;
    std::error_code WriteWithCheck(const std::filesystem::path& file,
                                   const TParticipantTable& table,
                                   const std::vector<TRemark>& remarks,
                                   const TCheckSheets& check) const override;
    std::error_code WriteWithSheets(const std::filesystem::path& file,
                                    const TParticipantTable& table,
                                    const std::vector<TRemark>& remarks, const TCheckSheets* check,
                                    const std::vector<TScoreRow>* scores) const override;
};
