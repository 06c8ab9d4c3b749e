// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "WorkbookWriter.h"

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <vector>

// Where a run's thread waits for the test: it arrives, the test does what it does meanwhile (a
// window's "Koniec"), then lets it go on.
class TGate {
public:
    // On the run's thread: tells the test it is here, and waits to be let go.
    void Arrive();
    void WaitForArrival();
    void LetGo();

private:
    std::mutex Mutex;
    std::condition_variable Changed;
    bool Arrived = false;
    bool Open = false;
};

// A workbook writer that writes "workbook" into the file it is given, first passing its gate when
// it has one: a run held while it writes its outputs.
class TGatedWorkbook : public TWorkbookWriter {
public:
    std::error_code Write(const std::filesystem::path& file, const TParticipantTable& table,
                          const std::vector<TRemark>& remarks) const override;

    TGate* Gate = nullptr;
};
