// SPDX-License-Identifier: GPL-3.0-or-later

#include "FolderBrowser.h"

#include "Drives.h"
#include "FileError.h"
#include "FolderListing.h"
#include "MainForm.h"
#include "Utf8Path.h"

#include <algorithm>
#include <utility>

namespace {

// Keeps a drive's root, a folder on that drive and the two lists read from the folder in step with
// each other. The public moves go through SetDrive and SetFolder, which change the state and read
// the lists, and call Notify last, so a view that redraws sees finished state. SetDrive has to run
// before SetFolder, since SetFolder records the folder under the current DriveRoot and builds the
// directory lines from it. FolderOnDrive carries the last folder of each drive from one visit to
// the next.
std::filesystem::path WorkingFolder() {
    std::error_code reason;
    std::filesystem::path folder = std::filesystem::current_path(reason);
    // A working folder that was removed under the program leaves only the root to start from.
    return reason ? std::filesystem::path("/") : folder;
}

// An absolute path without "." or ".." parts and without a trailing separator.
std::filesystem::path Normalized(const std::filesystem::path& path) {
    std::error_code ignored;
    std::filesystem::path absolute = std::filesystem::absolute(path, ignored).lexically_normal();
    // Normalizing "/media/usb/." leaves "/media/usb/", whose file name is empty; the parent path
    // drops the separator. The root has no file name either and must stay whole.
    if (!absolute.has_filename() && absolute != absolute.root_path()) {
        absolute = absolute.parent_path();
    }
    return absolute;
}

int IndexOf(const std::vector<std::filesystem::path>& drives, const std::filesystem::path& drive) {
    const auto found = std::find(drives.begin(), drives.end(), drive);
    return found == drives.end() ? -1 : static_cast<int>(found - drives.begin());
}

} // namespace

TFolderBrowser::TFolderBrowser(TMainForm& form, std::vector<std::filesystem::path> drives)
    : TFolderBrowser(form, std::move(drives),
                     form.Folder().empty() ? WorkingFolder() : form.Folder()) {}

// Members are initialized in the order the class declares them, so DriveList must stay declared
// before DriveRoot, which is worked out from it.
TFolderBrowser::TFolderBrowser(TMainForm& form, std::vector<std::filesystem::path> drives,
                               const std::filesystem::path& startFolder)
    : Form(form), DriveList(std::move(drives)),
      DriveRoot(Normalized(DriveOf(startFolder, DriveList))), Current(Normalized(startFolder)) {
    ReadFolders();
    SelectedDrive = IndexOf(DriveList, DriveRoot);
    ReadFiles();
}

void TFolderBrowser::OpenItem(std::size_t item) {
    if (item >= FolderItems.size()) {
        return;
    }
    // Opening rebuilds the lines, so the folder is taken before its line goes.
    const std::filesystem::path folder = FolderItems[item].Folder;
    SetFolder(folder);
    Notify();
}

void TFolderBrowser::SelectDrive(int index) {
    SelectedDrive = index;
    // An index outside the list only clears the selection; the folder and both lists stay as they
    // were.
    if (index < 0 || static_cast<std::size_t>(index) >= DriveList.size()) {
        SelectedDrive = -1;
        Notify();
        return;
    }
    SetDrive(DriveList[static_cast<std::size_t>(index)]);
    // SetDrive returns early when the drive is already the current one, so both lists are read
    // here to be fresh in that case too.
    ReadFolders();
    ReadFiles();
    Notify();
}

void TFolderBrowser::OpenFolder(const std::filesystem::path& folder) {
    const std::filesystem::path drive = DriveOf(folder, DriveList);
    SelectedDrive = IndexOf(DriveList, drive);
    // May first land in the folder last open on that drive; SetFolder then replaces it with the
    // one asked for.
    SetDrive(drive);
    SetFolder(folder);
    Notify();
}

void TFolderBrowser::Reread() {
    ReadFolders();
    ReadFiles();
    Notify();
}

void TFolderBrowser::RereadFilesAt(const std::filesystem::path& folder) {
    // Current is normalized and the paths are compared part by part, so "/logs/" does not match
    // "/logs".
    if (folder != Current) {
        return;
    }
    ReadFiles();
    Notify();
}

void TFolderBrowser::Choose() {
    Form.SetFolder(Current);
}

void TFolderBrowser::SetFolder(const std::filesystem::path& folder) {
    const std::filesystem::path normalized = Normalized(folder);
    const bool changed = normalized != Current;
    Current = normalized;
    FolderOnDrive[DriveRoot] = Current;
    ReadFolders();
    // The same folder opened again gets new directory lines but keeps its file list; Reread
    // refreshes both.
    if (changed) {
        ReadFiles();
    }
}

void TFolderBrowser::SetDrive(const std::filesystem::path& drive) {
    const std::filesystem::path root = Normalized(drive);
    if (root == DriveRoot) {
        return;
    }
    // Saved under the old root, so it has to happen before DriveRoot changes.
    FolderOnDrive[DriveRoot] = Current;
    DriveRoot = root;
    const auto known = FolderOnDrive.find(root);
    SetFolder(known == FolderOnDrive.end() ? root : known->second);
}

void TFolderBrowser::ReadFolders() {
    FolderItems.clear();
    FolderItems.push_back({DriveRoot, DriveRoot, 0, true});
    std::filesystem::path path = DriveRoot;
    int depth = 0;
    // With the root "/home" and the folder "/home/user/logs" the lines are "/home" at depth 0,
    // "user" at 1 and "logs" at 2; the sub-folders of "logs" follow at 3.
    for (const auto& part : Current.lexically_relative(DriveRoot)) {
        // The relative path is "." when the folder is the drive's root, which already has its
        // line.
        if (part == ".") {
            continue;
        }
        path /= part;
        FolderItems.push_back({path, part, ++depth, true});
    }
    // Taken before the sub-folders are added, while the last line is still the current folder.
    CurrentLine = FolderItems.size() - 1;
    std::vector<std::string> subFolders;
    try {
        subFolders = ListSubFolders(Current);
    } catch (const TFileError&) {
        // A folder that cannot be read shows no sub-folders.
    }
    for (const std::string& name : subFolders) {
        const std::filesystem::path subFolder = PathFromUtf8(name);
        FolderItems.push_back({Current / subFolder, subFolder, depth + 1, false});
    }
}

void TFolderBrowser::ReadFiles() {
    try {
        Files = ListFolderFiles(Current);
    } catch (const TFileError&) {
        // A folder that cannot be read shows no files; a run on it reports why.
        Files.clear();
    }
}

void TFolderBrowser::Notify() {
    if (Changed) {
        Changed();
    }
}
