#include "RecordingHost.h"

#include "FolderListing.h"
#include "ListFileName.h"

#include <utility>

TRecordingHost::TRecordingHost(std::filesystem::path folder, TListOptions options)
    : Folder(std::move(folder)), FolderField(Folder.string()), Options(options) {}

void TRecordingHost::RereadFileList() {
    Files = ListFolderFiles(Folder);
}

std::string TRecordingHost::FileName(std::size_t index) {
    if (BeforeFileName) {
        BeforeFileName(index);
    }
    return Files[index];
}

void TRecordingHost::ShowInformation(const std::string& title, const std::string& text) {
    InformationTitles.push_back(title);
    Informations.push_back(text);
}

std::filesystem::path TRecordingHost::ListFile() const {
    return Folder / ListFileName(Date);
}
