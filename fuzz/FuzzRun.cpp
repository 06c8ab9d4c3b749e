// SPDX-License-Identifier: GPL-3.0-or-later

// A whole run on a folder of fuzzed logs, some under names that are no logs or hidden. The list
// file must hold the lines the same logs give when read from memory, keep the list's invariants,
// replace the earlier list, and leave no temporary file.

#include "ErrorText.h"
#include "FileError.h"
#include "FolderListing.h"
#include "FolderNames.h"
#include "FuzzInput.h"
#include "InMemoryList.h"
#include "ListInvariants.h"
#include "TempFolder.h"
#include "TestRequest.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct TNameKind {
    const char* Format;
    bool Read;
};

// The log's first byte picks its name; the number keeps the files in input order.
constexpr TNameKind NameKinds[] = {
    {"%02zu.log", true},       {"%02zu.LOG", true},      {"%02zu.cbr", true},
    {"%02zu-x.Cbr.txt", true}, {"%02zu.txt", false},     {".%02zu.log", false},
    {"%02zu.cb", false},       {"%02zu .log", true},     {"%02zu.edi", true},
    {"%02zu.EDI", true},       {"%02zu.edi.txt", false},
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TFuzzInput input;
    if (!ParseFuzzInput(data, size, input)) {
        return -1;
    }
    // A new folder for each input, in memory where the system has such a place (every run
    // flushes its list to the disk), removed with the input: the fuzzer's jobs end without running
    // exit handlers, so nothing may wait for the end of the process.
    const TTempFolder runFolder(fs::is_directory("/dev/shm") ? fs::path("/dev/shm")
                                                             : fs::temp_directory_path());
    const fs::path& folder = runFolder.Path();
    const TRunRequest request = TestRequest(folder, input.Options);
    const fs::path listFile = DefaultListFile(request);
    runFolder.Write(listFile.filename().string(), "earlier list\r\n");

    std::vector<std::string_view> readLogs;
    std::vector<bool> ediNames;
    for (std::size_t i = 0; i < input.Logs.size(); ++i) {
        std::string_view log = input.Logs[i];
        const TNameKind& kind =
            NameKinds[log.empty() ? 0
                                  : static_cast<unsigned char>(log.front()) % std::size(NameKinds)];
        if (!log.empty()) {
            log.remove_prefix(1);
        }
        char name[32];
        std::snprintf(name, sizeof name, kind.Format, i);
        runFolder.Write(name, log);
        if (kind.Read) {
            readLogs.push_back(log);
            ediNames.push_back(IsEdiFileName(name));
        }
    }

    TRunResult result;
    std::string failure;
    try {
        result = RunWithoutProgress(request);
    } catch (const TFileError& error) {
        failure = FailureText(error);
    }
    if (!failure.empty()) {
        std::fprintf(stderr, "%s\n", failure.c_str());
    }
    Require(failure.empty(), "a run on readable logs failed");

    const std::vector<std::string> lines = SplitListFile(ReadFileBytes(listFile));
    Require(lines.size() == readLogs.size(), "not one list line per log read");
    const TParticipantTable table = ScanLogs(readLogs, input.Options, ediNames);
    CheckTable(table, input.Options);
    CheckListLines(lines, table, input.Options);
    Require(lines == ListLines(table, input.Options), "the list file differs from the logs read");
    Require(result.Logs == readLogs.size() && result.ListPath == listFile,
            "the completion does not count the logs read or name the list");
    Require(TemporaryFilesIn(folder).empty(), "a temporary file stayed");
    return 0;
}
