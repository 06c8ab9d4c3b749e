// SPDX-License-Identifier: GPL-3.0-or-later

// Memory running out while a log is read stops the run like any other failure of that log: the
// message names the log and says why in Polish; outside any one log it names the folder. This
// program replaces the global operator new so that a test can make large allocations fail, which is
// why it is a program of its own.

#include "LogFile.h"
#include "RunFailure.h"
#include "TempFolder.h"
#include "TestRequest.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <new>
#include <string>

namespace {

// While set, an allocation of this many bytes or more fails.
std::size_t FailFrom = 0;

} // namespace

void* operator new(std::size_t size) {
    if (FailFrom != 0 && size >= FailFrom) {
        throw std::bad_alloc();
    }
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept {
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}

TEST(RunList, MemoryRunningOutOnALongLineNamesTheLog) {
    TTempFolder folder;
    folder.Write("a.log", "CALLSIGN: Q1AA\r\n");
    folder.Write("b.log", "NAME: " + std::string(512 * 1024, 'x'));
    const TRunRequest request = TestRequest(folder.Path());

    FailFrom = 256 * 1024;
    const std::string failure = RunFailure(request);
    FailFrom = 0;

    EXPECT_EQ(failure,
              "Nie można odczytać pliku " + (folder / "b.log").string() + ": brak pamięci.");
    EXPECT_FALSE(std::filesystem::exists(DefaultListFile(request)));
}

// A folder of many logs: the list of their names outgrows what memory is left while it is read.
TEST(RunList, MemoryRunningOutWhileListingTheFolderNamesTheFolder) {
    TTempFolder folder;
    for (int i = 0; i < 2100; ++i) {
        folder.Write(std::to_string(i) + ".log", "");
    }
    const TRunRequest request = TestRequest(folder.Path());

    FailFrom = 2 * LogReadBufferSize;
    const std::string failure = RunFailure(request);
    FailFrom = 0;

    EXPECT_EQ(failure, "Nie można odczytać katalogu " + folder.Path().string() + ": brak pamięci.");
}

// The caller's own buffer for reading logs is what fails here: the run has nothing to read with.
TEST(RunList, MemoryRunningOutBeforeAnyLogIsReadNamesTheFolder) {
    TTempFolder folder;
    folder.Write("a.log", "CALLSIGN: Q1AA\r\n");
    const TRunRequest request = TestRequest(folder.Path());

    FailFrom = LogReadBufferSize;
    const std::string failure = RunFailure(request);
    FailFrom = 0;

    EXPECT_EQ(failure, "Nie można odczytać katalogu " + folder.Path().string() + ": brak pamięci.");
    EXPECT_FALSE(std::filesystem::exists(DefaultListFile(request)));
}
