// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

class TMainForm;

// One line of the chooser's directory list: a folder, the text it shows as (the drive's root
// whole, any other folder by its own name), how deep it is indented, and whether it is drawn as
// an open folder (the path down to the current folder) or a closed one (a sub-folder).
struct TFolderItem {
    std::filesystem::path Folder;
    std::filesystem::path Label;
    int Depth = 0;
    bool Open = false;
};

// What the folder chooser means: the machine's drives, the folder browsed to and the folder last
// open on each drive, the directory list's lines, and the names of the folder's files exactly as
// a run reads them. It lives while the program does, so it reopens where the user left it; its
// "Wybierz" gives the folder to the main form. The lists are read from disk when the folder
// changes and when asked to, not in between.
class TFolderBrowser {
public:
    // Starts at the form's folder, or at the program's working folder while the form has none,
    // on the drive that holds it.
    TFolderBrowser(TMainForm& form, std::vector<std::filesystem::path> drives);
    // Starts at the folder.
    TFolderBrowser(TMainForm& form, std::vector<std::filesystem::path> drives,
                   const std::filesystem::path& startFolder);

    const std::vector<std::filesystem::path>& Drives() const { return DriveList; }
    // The selected drive's place in Drives(); -1 while the folder is on none of them.
    int DriveIndex() const { return SelectedDrive; }
    // The root of the drive the directory list is on.
    const std::filesystem::path& Drive() const { return DriveRoot; }
    // The folder browsed to: absolute, without "." or ".." parts or a trailing separator.
    const std::filesystem::path& Folder() const { return Current; }
    const std::vector<TFolderItem>& Items() const { return FolderItems; }
    // The line of Items() that is the folder browsed to.
    std::size_t CurrentItem() const { return CurrentLine; }
    // The folder's files, as the engine lists them for a run.
    const std::vector<std::string>& FileNames() const { return Files; }

    // Opens the folder of the directory list's line, as a double-click or Enter does.
    void OpenItem(std::size_t item);
    // Moves to the drive, at the folder last open on it (at first its root).
    void SelectDrive(int index);
    // Stands in the folder, on the drive that holds it, as if the user had browsed there.
    void OpenFolder(const std::filesystem::path& folder);
    // Reads both lists again: what is on the disk now, in the same folder.
    void Reread();
    // Reads the file list again when it shows the folder.
    void RereadFilesAt(const std::filesystem::path& folder);
    // "Wybierz": the folder browsed to becomes the main form's.
    void Choose();

    // Called whenever what the chooser shows changes, for its view to draw it again.
    std::function<void()> Changed;

private:
    void SetFolder(const std::filesystem::path& folder);
    void SetDrive(const std::filesystem::path& drive);
    void ReadFolders();
    void ReadFiles();
    void Notify();

    TMainForm& Form;
    std::vector<std::filesystem::path> DriveList;
    int SelectedDrive = -1;
    std::filesystem::path DriveRoot;
    std::filesystem::path Current;
    std::map<std::filesystem::path, std::filesystem::path> FolderOnDrive;
    std::vector<TFolderItem> FolderItems;
    std::size_t CurrentLine = 0;
    std::vector<std::string> Files;
};
