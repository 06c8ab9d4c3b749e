// SPDX-License-Identifier: GPL-3.0-or-later

#include "RecordingProgress.h"

// Sets Maximum before calling the hook, so BeforeReading can already see it.
void TRecordingProgress::Begin(const std::vector<bool>& entryIsLog) {
    Maximum = entryIsLog.size();
    if (BeforeReading) {
        BeforeReading();
    }
}
