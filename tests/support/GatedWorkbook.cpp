// SPDX-License-Identifier: GPL-3.0-or-later

#include "GatedWorkbook.h"

#include <fstream>

// Holds a run's thread inside its workbook write until the test lets it go. Both flags are set
// under the mutex and never cleared, so either side may come first, and a gate holds only once.
void TGate::Arrive() {
    std::unique_lock lock(Mutex);
    Arrived = true;
    Changed.notify_all();
    Changed.wait(lock, [this] { return Open; });
}

void TGate::WaitForArrival() {
    std::unique_lock lock(Mutex);
    Changed.wait(lock, [this] { return Arrived; });
}

void TGate::LetGo() {
    const std::lock_guard lock(Mutex);
    Open = true;
    Changed.notify_all();
}

std::error_code TGatedWorkbook::Write(const std::filesystem::path& file, const TParticipantTable&,
                                      const std::vector<TRemark>&) const {
    if (Gate != nullptr) {
        Gate->Arrive();
    }
    std::ofstream(file, std::ios::binary) << "workbook";
    return {};
}
