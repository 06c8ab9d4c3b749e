#include "RecordingHost.h"

#include "ListFileName.h"

#include <utility>

TRecordingHost::TRecordingHost(std::filesystem::path folder, TListOptions options)
    : TFolderRunHost(std::move(folder), options), FolderField(Folder.string()) {}

std::string TRecordingHost::FileName(std::size_t index) {
    if (BeforeFileName) {
        BeforeFileName(index);
    }
    return TFolderRunHost::FileName(index);
}

std::filesystem::path TRecordingHost::ListFile() const {
    return Folder / ListFileName(Date);
}
