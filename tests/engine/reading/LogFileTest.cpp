// SPDX-License-Identifier: GPL-3.0-or-later

#include "LogFile.h"

#include "ErrorText.h"
#include "FileError.h"
#include "SystemProbes.h"
#include "TempFolder.h"
#include "Utf8Path.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#endif

#include <array>
#include <fstream>
#include <functional>
#include <string>

namespace {

// Every byte the log gives, read the way ReadLogLines reads it: until a read falls short.
std::string ReadToTheEnd(TLogFile& log) {
    std::string bytes;
    std::array<char, LogReadBufferSize> buffer;
    for (std::size_t count = buffer.size(); count == buffer.size();) {
        count = log.Read(buffer);
        bytes.append(buffer.data(), count);
    }
    return bytes;
}

// A log is read up to the size it had when it was opened, however it grows meanwhile; a log that
// shrank ends where its bytes do.
TEST(TLogFile, ReadsNoFurtherThanTheSizeTheLogHadWhenOpened) {
    const std::string start = "CALLSIGN: Q1AA\r\n";
    const std::string more(2 * LogReadBufferSize + 7, 'x');
    const struct {
        const char* Name;
        std::function<void(const std::filesystem::path&)> Change;
        std::string Expected;
    } cases[] = {
        {"unchanged", [](const std::filesystem::path&) {}, start},
        {"grown",
         [](const std::filesystem::path& log) { std::ofstream(log, std::ios::app) << "QSO\r\n"; },
         start},
        {"grown past the buffer",
         [&](const std::filesystem::path& log) { std::ofstream(log, std::ios::app) << more; },
         start},
        {"shrunk", [](const std::filesystem::path& log) { std::filesystem::resize_file(log, 4); },
         "CALL"},
        {"emptied", [](const std::filesystem::path& log) { std::filesystem::resize_file(log, 0); },
         ""},
    };
    TTempFolder folder;
    const std::filesystem::path path = folder / "a.log";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        folder.Write("a.log", start);
        TLogFile log(path);
        c.Change(path);
        EXPECT_EQ(ReadToTheEnd(log), c.Expected);
    }
}

#ifdef _WIN32
// Another program may go on writing the log, and rename it, while the run reads it.
TEST(TLogFile, LetsAnotherProgramWriteAndRenameTheLogWhileItIsRead) {
    TTempFolder folder;
    folder.Write("a.log", "CALLSIGN: Q1AA\r\n");
    const HANDLE writer =
        CreateFileW((folder / "a.log").c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(writer, INVALID_HANDLE_VALUE);
    const std::filesystem::path path = folder / "a.log";
    TLogFile log(path);
    // A program that renames or removes the log first opens it for that.
    const HANDLE renamer =
        CreateFileW(path.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, 0, nullptr);
    EXPECT_NE(renamer, INVALID_HANDLE_VALUE);
    CloseHandle(renamer);
    EXPECT_TRUE(MoveFileExW(path.c_str(), (folder / "b.log").c_str(), 0));
    CloseHandle(writer);
    EXPECT_EQ(ReadToTheEnd(log), "CALLSIGN: Q1AA\r\n");
}

// Windows would open the device NUL for "NUL.log" in any folder, an empty log; a log copied from
// a share or WSL may have such a name. A name that Windows cannot open at all says so.
TEST(TLogFile, ALogNamedLikeADeviceIsReadAndAForbiddenNameIsNamed) {
    TTempFolder folder;
    const std::filesystem::path device = folder / "NUL.log";
    // Its own name, past Windows' reading of device names.
    const std::wstring whole = L"\\\\?\\" + device.native();
    const HANDLE file = CreateFileW(whole.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    const std::string bytes = "CALLSIGN: Q1AA\r\n";
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
    {
        TLogFile log(device);
        EXPECT_EQ(ReadToTheEnd(log), bytes);
    }
    DeleteFileW(whole.c_str());

    const std::filesystem::path forbidden = folder / "q?.log";
    try {
        const TLogFile log(forbidden);
        ADD_FAILURE() << "q?.log was opened";
    } catch (const TFileError& failure) {
        EXPECT_EQ(FailureText(failure), "Nie można otworzyć pliku " + PathToUtf8(forbidden) +
                                            ": nazwa niedozwolona w Windows.");
    }
}
#endif

// The files of /proc give a size of 0 and make their bytes as they are read.
TEST(TLogFile, ReadsAFileWhoseSizeTheSystemDoesNotGive) {
    if (const std::string lacking = Lacking({TCapability::ProcFiles}); !lacking.empty()) {
        GTEST_SKIP() << lacking;
    }
    const std::filesystem::path path = "/proc/self/status";
    ASSERT_EQ(std::filesystem::file_size(path), 0u);
    TLogFile log(path);
    EXPECT_TRUE(ReadToTheEnd(log).starts_with("Name:"));
}

} // namespace
