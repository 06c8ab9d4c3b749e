// SPDX-License-Identifier: GPL-3.0-or-later

#include "RecordingHost.h"

#include "ListFileName.h"
#include "Utf8Path.h"

#include <cstdlib>
#include <string>
#include <utility>

TRecordingHost::TRecordingHost(std::filesystem::path folder, TListOptions options)
    : TFolderRunHost(std::move(folder), options), FolderField(PathToUtf8(Folder)) {
    // CTest runs the run's tests again with one reading thread and with more than any test has
    // logs.
    if (const char* jobs = std::getenv("ZESTAWNIK_TEST_JOBS")) {
        Jobs = std::stoul(jobs);
    }
}

std::string TRecordingHost::FileName(std::size_t index) {
    if (BeforeFileName) {
        BeforeFileName(index);
    }
    return TFolderRunHost::FileName(index);
}

std::filesystem::path TRecordingHost::ListFile() const {
    return Folder / PathFromUtf8(ListFileName(Date));
}
