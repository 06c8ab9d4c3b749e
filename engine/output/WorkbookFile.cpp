// SPDX-License-Identifier: GPL-3.0-or-later

#include "WorkbookFile.h"

#include "FileError.h"
#include "FileReasons.h"
#include "Platform.h"
#include "TemporaryFile.h"
#include "Utf8Path.h"

#include <cstdio>
#include <string>
#include <string_view>

namespace {

constexpr std::string_view WorkbookExtension = ".xlsx";
// The workbook's name inside its private folder, where no other name can stand.
constexpr std::string_view PrivateName = "zestawnik.xlsx";

// A private folder or (from earlier versions) a hidden workbook that a killed run left.
void RemoveStaleTemporaries(const std::filesystem::path& folder) {
    ForEachLeftEntry(
        folder,
        [](std::string_view name) {
            return IsPrivateFolderName(name) || IsTemporaryName(name, WorkbookExtension);
        },
        [](const std::filesystem::path& left) {
            if (IsPrivateFolderName(PathToUtf8(left.filename()))) {
                RemoveLeftPrivateFolder(left,
                                        [](std::string_view name) { return name == PrivateName; });
            } else {
                RemoveLeftFile(left);
            }
        });
}

// The workbook library closes the file itself: it is opened again to put its bytes on the disk
// before the rename, as the list's are.
std::error_code FlushedToDisk(const std::filesystem::path& file) {
    std::FILE* stream = OpenFile(file, "r+b");
    if (stream == nullptr) {
        return LastSystemError();
    }
    std::error_code reason;
    if (!FlushToDisk(stream)) {
        reason = LastSystemError();
    }
    std::fclose(stream);
    return reason;
}

} // namespace

// The private folder the workbook is written in, beside its target; it goes with what is left in
// it when the object does, or with an interrupt.
class TWorkbookFolder {
public:
    explicit TWorkbookFolder(const std::filesystem::path& target) {
        std::error_code reason;
        Place = CreatePrivateFolder(FolderOf(target), reason);
        if (Place.Name.empty()) {
            throw TFileError("Nie można utworzyć pliku", target, reason);
        }
        Workbook = Place.Reached / PrivateName;
        RemoveOnInterrupt(Workbook);
    }
    ~TWorkbookFolder() {
        RemovePrivateFolder(Place, PrivateName);
        ForgetOnInterrupt(Workbook);
        ForgetOnInterrupt(Place.Name);
    }
    TWorkbookFolder(const TWorkbookFolder&) = delete;
    TWorkbookFolder& operator=(const TWorkbookFolder&) = delete;

    TPrivateFolderPlace Place;
    // The workbook's name as it is written and read back, reached through the folder held open.
    std::filesystem::path Workbook;
};

std::filesystem::path WorkbookFileFor(const std::filesystem::path& listFile) {
    std::filesystem::path workbook = listFile;
    workbook.replace_extension(WorkbookExtension);
    return workbook;
}

TWorkbookFile::TWorkbookFile(const TWorkbookWriter& writer, const std::filesystem::path& target,
                             const TParticipantTable& table, const std::vector<TRemark>& remarks,
                             const TCheckSheets* check, const std::vector<TScoreRow>* scores)
    : Target(target) {
    // Also where the list goes to standard output and makes no file of its own.
    FailWritesPastFileSizeLimit();
    RemoveStaleTemporaries(FolderOf(target));
    Folder = std::make_unique<TWorkbookFolder>(target);
    const std::filesystem::path& workbook = Folder->Workbook;
    std::error_code reason;
    // The workbook library's depth on the stack is its own, and a small stack limit would crash
    // it.
    RunWithOwnStack(
        [&] { reason = writer.WriteWithSheets(workbook, table, remarks, check, scores); });
    if (!reason) {
        reason = FlushedToDisk(workbook);
    }
    if (reason) {
        throw TFileError(CannotWriteFile, Target, reason);
    }
}

TWorkbookFile::~TWorkbookFile() = default;

void TWorkbookFile::Commit() {
    const std::error_code reason = PutFinishedFileInPlace(
        Folder->Workbook, Target, [this] { ForgetOnInterrupt(Folder->Workbook); });
    if (reason) {
        throw TFileError(CannotWriteFile, Target, reason);
    }
}
