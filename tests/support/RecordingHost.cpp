#include "RecordingHost.h"

#include "ListFileName.h"
#include "Utf8Path.h"

#include <utility>

TRecordingHost::TRecordingHost(std::filesystem::path folder, TListOptions options)
    : TFolderRunHost(std::move(folder), options), FolderField(PathToUtf8(Folder)) {}

std::string TRecordingHost::FileName(std::size_t index) {
    if (BeforeFileName) {
        BeforeFileName(index);
    }
    return TFolderRunHost::FileName(index);
}

void TRecordingHost::ShowInformation(const std::string& title, const std::string& text) {
    InformationTitles.push_back(title);
    Informations.push_back(text);
}

std::filesystem::path TRecordingHost::ListFile() const {
    return Folder / PathFromUtf8(ListFileName(Date));
}
