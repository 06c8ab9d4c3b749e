// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ListOptions.h"
#include "ReadingJobs.h"
#include "RunSummary.h"
#include "WorkbookWriter.h"

#include <cstddef>
#include <filesystem>
#include <string>

// What a run needs from outside the engine. The window, the command line and the tests each
// supply their own side; the run calls these in the order it works. The progress calls do nothing
// unless a host shows progress.
class TRunHost {
public:
    virtual ~TRunHost() = default;

    // The main window's folder field; the run only tests it for emptiness.
    virtual std::string FolderFieldText() = 0;
    virtual TListOptions ListOptions() = 0;
    // The folder whose logs are read and into which the list is written.
    virtual std::string SourceFolder() = 0;

    // The folder's file list: read afresh from disk, then its entries in reading order.
    virtual void RereadFileList() = 0;
    virtual std::size_t FileCount() = 0;
    virtual std::string FileName(std::size_t index) = 0;
    // How many logs are read at once: 1 reads them one by one on the run's own thread.
    virtual std::size_t ReadingJobs() { return DefaultReadingJobs(); }

    virtual void AlignProgressBarToBottom() {}
    virtual void SetProgressMin(std::size_t) {}
    virtual void SetProgressMax(std::size_t) {}
    virtual void ShowProgressBar() {}
    virtual void SetProgressPosition(std::size_t) {}
    virtual void HideProgressBar() {}

    virtual void ShowErrorDialog(const std::string& text) = 0;
    // The end of a run that wrote its list: the completion message and the report.
    virtual void ShowCompletion(const TRunSummary& summary) = 0;

    // Today's date in the user's short date format.
    virtual std::string TodayDateText() = 0;
};

// Where a run writes its list: by default "zestawnik <date>.txt" in the source folder.
struct TListTarget {
    std::filesystem::path File = {}; // when not empty, this file instead
    bool StandardOutput = false;     // when set, standard output instead of any file
    // When set, the run writes a workbook too, through this writer: by default
    // "zestawnik <date>.xlsx" in the source folder.
    const TWorkbookWriter* Workbook = nullptr;
    std::filesystem::path WorkbookFile = {}; // when not empty, this file instead
};

// Reads every log of the host's folder and writes the participant list, and the workbook when
// the target asks for one, then hands the host the run's summary with its report. A file that
// cannot be listed, read or written throws TFileError; the progress bar is hidden again and an
// earlier list file stays as it was. The workbook is put in its place before the list (and before
// a list on standard output, a device or a pipe is written at all): a failure before that keeps
// both earlier files, and a list that fails after it says so in its message.
void RunList(TRunHost& host, const TListTarget& target = {});
