#include "RunList.h"

#include "FolderListing.h"
#include "ListFile.h"
#include "ListFileName.h"
#include "ListLine.h"
#include "LogReaders.h"
#include "ParticipantTable.h"

#include <string>
#include <utility>
#include <vector>

namespace {

TListFile OpenListFile(const TListTarget& target, const std::filesystem::path& defaultFile) {
    if (target.StandardOutput) {
        return TListFile(TListFile::StandardOutputTag{});
    }
    return TListFile(target.File.empty() ? defaultFile : target.File);
}

std::string WrittenWhere(const TListTarget& target, const std::filesystem::path& defaultFile) {
    if (target.StandardOutput) {
        return "Wyniki wypisane na standardowe wyjście.";
    }
    const std::string name =
        target.File.empty() ? defaultFile.filename().string() : target.File.string();
    return "Wyniki zapisane w pliku " + name + ".";
}

std::size_t ReadLogs(TRunHost& host, const std::filesystem::path& folder,
                     const TListOptions& options, TParticipantTable& table) {
    const std::size_t count = host.FileCount();
    // Every name is taken from the host before the reading starts, since the reading threads never
    // call it.
    std::vector<bool> entryIsLog(count);
    std::vector<std::string> logs;
    for (std::size_t i = 0; i < count; ++i) {
        std::string name = host.FileName(i);
        entryIsLog[i] = IsLogFileName(name);
        if (entryIsLog[i]) {
            logs.push_back(std::move(name));
        }
    }
    TLogReaders readers(folder, logs, options, host.ReadingJobs(), table);
    std::size_t log = 0;
    for (std::size_t i = 0; i < count; ++i) {
        host.SetProgressPosition(i);
        if (entryIsLog[i]) {
            readers.Take(log++);
        }
    }
    readers.Finish();
    return table.Rows.size();
}

} // namespace

void RunList(TRunHost& host, const TListTarget& target) {
    if (host.FolderFieldText().empty()) {
        host.ShowErrorDialog("Brak katalogu źródłowego!");
        return;
    }
    TParticipantTable table;
    host.RereadFileList();
    host.AlignProgressBarToBottom();
    host.SetProgressMin(0);
    host.SetProgressMax(host.FileCount());
    host.ShowProgressBar();

    const std::filesystem::path folder = host.SourceFolder();
    const std::filesystem::path defaultFile = folder / ListFileName(host.TodayDateText());
    std::size_t logs = 0;
    try {
        TListFile list = OpenListFile(target, defaultFile);
        const TListOptions options = host.ListOptions();
        logs = ReadLogs(host, folder, options, table);
        for (std::size_t row = 0; row < logs; ++row) {
            list.WriteLine(WriteListLine(table, row, options));
        }
        list.Commit();
    } catch (...) {
        host.HideProgressBar();
        throw;
    }
    host.HideProgressBar();
    host.ShowInformation("Komunikat", "Analiza zakończona!\n" + WrittenWhere(target, defaultFile) +
                                          "\n\nSprawdzono " + std::to_string(logs) + " logów.");
}
