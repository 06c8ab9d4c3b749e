#pragma once

#include "ParticipantTable.h"

#include <filesystem>
#include <system_error>

// Writes a run's participants as a spreadsheet workbook. The engine knows no workbook format:
// a front end that offers workbooks hands the run a writer from the workbook library.
class TWorkbookWriter {
public:
    virtual ~TWorkbookWriter() = default;

    // Writes the whole workbook to the file, which exists and is empty; the reason when it cannot.
    virtual std::error_code Write(const std::filesystem::path& file,
                                  const TParticipantTable& table) const = 0;
};
