// SPDX-License-Identifier: GPL-3.0-or-later

#include "RunList.h"
#include "CompletionMessage.h"
#include "FolderNames.h"
#include "PrintRemark.h"
#include "RecordingProgress.h"
#include "TempFolder.h"
#include "TestRequest.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#endif

#include <cstdio>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace std::string_literals;

// Gives 0, 1, ... count - 1, the positions a progress recorder should hold after walking that many
// entries: ZeroTo(7) is 0 to 6, and ZeroTo(0) is empty.
std::vector<std::size_t> ZeroTo(std::size_t count) {
    std::vector<std::size_t> values(count);
    std::iota(values.begin(), values.end(), 0);
    return values;
}

// The fixed seed gives the same bytes on each run and platform, since the standard sets the output
// of std::mt19937, so a test that fails on them fails again in the same way. Each byte is the low
// eight bits of one number drawn.
std::string RandomBytes(std::size_t size) {
    std::mt19937 random(2026);
    std::string bytes(size, '\0');
    for (char& byte : bytes) {
        byte = static_cast<char>(random() & 0xFF);
    }
    return bytes;
}

// What a run's result says of the list: its name as shown and the logs read.
using TCompleted = std::pair<std::string, std::size_t>;

// Pairs the two values so that one EXPECT_EQ compares both and prints both on a failure.
TCompleted Completed(const TRunResult& result) {
    return {result.ListName, result.Logs};
}

} // namespace

// Covers a whole run on two small logs, from their bytes to the list and the closing message. Text
// columns are padded on the right and numbers on the left, each as wide as its longest value: the
// call sign takes 5 for Q2BBB, so Q1AA gets one space more, and the count takes 2 for 12, so the 3
// of the second log gets one space before it.
TEST(RunList, WritesTheWorkedExample) {
    TTempFolder folder;
    std::string first = "CALLSIGN: Q1AA\r\nCATEGORY: A\r\nCLAIMED-SCORE: 1200\r\n";
    // These twelve lines give the 12 in the first row. The second log's lines "QSO: 1" to "QSO: 3"
    // hold nothing of a real contact and still count as 3, so the list counts lines by their tag
    // and not by their content.
    for (int i = 0; i < 12; ++i) {
        first += "QSO: 14000 CW 2026-12-05 1200 Q1AA 599 001 Q9ZZ 599 001\r\n";
    }
    folder.Write("a.log", first);
    folder.Write("b.log",
                 "CALLSIGN: Q2BBB\nCATEGORY: b low\nCLAIMED-SCORE: 45\nQSO: 1\nQSO: 2\nQSO: 3\n");
    TListOptions options;
    options.QsoCount = true;
    options.Points = true;
    const TRunRequest request = TestRequest(folder.Path(), options);

    const TRunResult result = RunWithoutProgress(request);

    // The category "b low" is listed as "B", and the rows end in CR LF although the second log has
    // only LF.
    EXPECT_EQ(ReadFileBytes(DefaultListFile(request)), "Q1AA   A       12    1200  \r\n"
                                                       "Q2BBB  B        3      45  \r\n");
    EXPECT_EQ(result.ListPath, DefaultListFile(request));
    // The message names the list by its file name alone, although ListPath, checked just above,
    // holds the full path.
    EXPECT_EQ(CompletionMessage(result, {}),
              "Analiza zakończona!\nWyniki zapisane w pliku zestawnik 20.12.2026.txt.\n\n"
              "Sprawdzono 2 logi.");
}

TEST(RunList, AUtf8ListHoldsEveryLogDecoded) {
    TTempFolder folder;
    // The two logs differ in encoding, and each must be decoded by its own: the single byte \xb3
    // here becomes the two bytes \xc5\x82 in the list, while the name in b.log is UTF-8 already
    // and passes through unchanged.
    folder.Write("a.log", "CALLSIGN: Q1AA\r\nNAME: Ma\xb3gorzata \x8cl\xb9ska\r\n");
    folder.Write("b.log",
                 "CALLSIGN: Q2BBB\nNAME: \xc5\x81ukasz \xc5\xbb\xc3\xb3\xc5\x82\xc4\x87\n");
    const TRunRequest request =
        TestRequest(folder.Path(), {.Category = false, .Name = true, .Utf8 = true});

    RunWithoutProgress(request);

    // Padding goes by characters, not bytes. The first name has 17 characters and the second 11,
    // so the second gets 6 spaces more before the three that separate the column.
    EXPECT_EQ(ReadFileBytes(DefaultListFile(request)),
              "Q1AA   Ma\xc5\x82gorzata \xc5\x9al\xc4\x85ska   \r\n"
              "Q2BBB  \xc5\x81ukasz \xc5\xbb\xc3\xb3\xc5\x82\xc4\x87         \r\n");
}

// In a UTF-8 list a value's length is its characters: 200 two-byte letters line up with the rest
// and are no remark; 256 of them are.
TEST(RunList, AUtf8ListAndItsReportCountALongValueInCharacters) {
    std::string letters;
    for (int i = 0; i < 256; ++i) {
        letters += "\xc5\x82";
    }
    TTempFolder folder;
    // Each letter is two bytes, so 400 bytes are 200 letters. Counted in bytes this value would
    // pass 255 and be remarked on as well; the substr length must stay even, or it would cut a
    // letter in half.
    folder.Write("a.log", "CALLSIGN: Q1AA\nNAME: " + letters.substr(0, 400) + "\nQSO: 1\n");
    folder.Write("b.log", "CALLSIGN: Q2BB\nNAME: " + letters + "\nQSO: 1\n");
    folder.Write("c.log", "CALLSIGN: Q3CC\nNAME: x\nQSO: 1\n");
    const TRunRequest request =
        TestRequest(folder.Path(), {.Category = false, .Name = true, .Utf8 = true});

    const TRunResult result = RunWithoutProgress(request);

    const std::string list = ReadFileBytes(DefaultListFile(request));
    // The name column is 255 wide although the longest value has 256 letters. The "x" is one of
    // those 255, which leaves 254 spaces of padding and three of separator, 257 in all.
    EXPECT_EQ(list.substr(list.rfind("Q3CC")), "Q3CC  x" + std::string(255 + 2 - 1, ' ') + " \r\n");
    std::vector<TRemark> longValues;
    // Only the remarks on long values are compared, so that a remark of another kind on these
    // short logs does not matter here. The one expected names b.log alone.
    for (const TRemark& remark : result.Remarks) {
        if (remark.Kind == TRemarkKind::LongValue) {
            longValues.push_back(remark);
        }
    }
    EXPECT_EQ(longValues, (std::vector<TRemark>{{TRemarkKind::LongValue, "", {"b.log"}}}));
}

TEST(RunList, CountsTheLogsWithCabrillo3TagsLeftUnreadAndReadsThemOnRequest) {
    TTempFolder folder;
    folder.Write("a.log", "START-OF-LOG: 3.0\r\nCALLSIGN: Q1AA\r\nCATEGORY-OPERATOR: SINGLE-OP\r\n"
                          "CATEGORY-BAND: 40M\r\nEMAIL: q1aa@x.pl\r\nADDRESS-CITY: Y\r\n");
    folder.Write("b.log", "START-OF-LOG: 2.0\r\nCALLSIGN: Q2BBB\r\nCATEGORY: SO\r\n");
    // Only a tag at the very start of a line counts.
    folder.Write("c.log", " EMAIL: q3cc@x.pl\nCALLSIGN: Q3CC\nSOAPBOX: ADDRESS-CITY: Z\n");
    // This log has no START-OF-LOG line and still counts, so it is the tags that decide and not
    // the version a log states. With a.log it makes the 2 expected below; b.log has no such tag,
    // and c.log has them only after a space or inside another value.
    folder.Write("d.log", "CALLSIGN: Q4DD\r\nEMAIL: q4dd@x.pl\r\n");
    const TListOptions older{.CategoryMode = cmWhole, .Email = true, .Address = true};
    const TRunRequest request = TestRequest(folder.Path(), older);

    const TRunResult result = RunWithoutProgress(request);

    // The e-mail and address columns stay in the list without a value, and only b.log, with its
    // plain CATEGORY line, fills the category.
    EXPECT_EQ(ReadFileBytes(DefaultListFile(request)), "Q1AA               \r\n"
                                                       "Q2BBB  SO          \r\n"
                                                       "Q3CC               \r\n"
                                                       "Q4DD               \r\n");
    EXPECT_EQ(result.UnreadCabrillo3Logs, 2u);

    // The same folder is run again with just this option changed, so the differences in the list
    // come from it alone. The category of a.log is now joined from its two tags, as "SINGLE-OP
    // 40M", the plain CATEGORY of b.log still counts, and no log is left to report as unread.
    TListOptions newer = older;
    newer.Cabrillo3 = true;
    const TRunRequest readingRequest = TestRequest(folder.Path(), newer);
    const TRunResult reading = RunWithoutProgress(readingRequest);

    EXPECT_EQ(ReadFileBytes(DefaultListFile(readingRequest)),
              "Q1AA   SINGLE-OP 40M    q1aa@x.pl  Y   \r\n"
              "Q2BBB  SO                             \r\n"
              "Q3CC                                  \r\n"
              "Q4DD                    q4dd@x.pl     \r\n");
    EXPECT_EQ(reading.UnreadCabrillo3Logs, 0u);
}

TEST(RunList, ReadsTheLogsOfTheFolderInListingOrderAndSkipsOtherFiles) {
    TTempFolder folder;
    // The names cover what makes a file a log: .log and .cbr in either case, and .log.txt. A plain
    // .txt, a .cb, a name that begins with a dot and a folder called sub.log are not read. The
    // contents also vary the line ends, with LF, CR LF and, in A.CBR, CR alone.
    folder.Write("b.Log", "CALLSIGN: Q2BBB\nNAME: Ewa \xa3\xf3\x9f\n");
    folder.Write("b2.log", "CALLSIGN: Q2BBB\r\n");
    folder.Write("A.CBR", "CALLSIGN: Q1AA\rNAME: Jan\r");
    folder.Write("notes.log.txt", "CALLSIGN: Q3CC\r\n");
    folder.Write("_empty.log", "");
    folder.Write("catalog.txt", "CALLSIGN: Q9XX\r\n");
    folder.Write("x.cb", "CALLSIGN: Q9YY\r\n");
    folder.Write(".hidden.log", "CALLSIGN: Q9ZZ\r\n");
    std::filesystem::create_directory(folder / "sub.log");
    const TRunRequest request = TestRequest(folder.Path(), {.Category = false, .Name = true});

    TRecordingProgress progress;

    const TRunResult result = RunList(request, progress);

    // The order ignores case and puts "_" before the letters and "b.Log" before "b2.log". The
    // empty log comes first and still gets a row, all spaces, and is one of the five logs counted.
    EXPECT_EQ(ReadFileBytes(DefaultListFile(request)), "                 \r\n"
                                                       "Q1AA   Jan       \r\n"
                                                       "Q2BBB  Ewa \xa3\xf3\x9f   \r\n"
                                                       "Q2BBB            \r\n"
                                                       "Q3CC             \r\n");
    EXPECT_EQ(Completed(result), (TCompleted{"zestawnik 20.12.2026.txt", 5}));
    // Seven entries walked: the five logs, catalog.txt and x.cb.
    EXPECT_EQ(progress.Maximum, 7u);
    // Progress moves once for each entry walked, read or not, so the skipped catalog.txt and x.cb
    // have positions too. The hidden file and the folder have none.
    EXPECT_EQ(progress.Positions, ZeroTo(7));
    EXPECT_EQ(TemporaryFilesIn(folder.Path()), std::vector<std::string>{});
}

#ifdef _WIN32
// Names that Windows reads as devices, or trims of a last dot or space, as logs copied from a share
// or WSL may have: each is the file of its name, read like any other log.
TEST(RunList, ReadsLogsNamedAsWindowsWouldNotNameThem) {
    TTempFolder folder;
    const std::pair<const wchar_t*, std::string_view> logs[] = {
        {L"CON.log", "Q1AA"},   {L"con .log", "Q2BB"},  {L"CONIN$.log", "Q3CC"},
        {L"q4dd.log.", "Q4DD"}, {L"q5ee.log ", "Q5EE"},
    };
    std::vector<std::wstring> made;
    for (const auto& [name, call] : logs) {
        // Made by their own names, past Windows' reading of them.
        made.push_back(L"\\\\?\\" + (folder.Path() / name).native());
        const HANDLE file = CreateFileW(made.back().c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                        FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        const std::string bytes = "CALLSIGN: " + std::string(call) + "\r\n";
        DWORD written = 0;
        WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
        CloseHandle(file);
    }
    const TRunRequest request = TestRequest(folder.Path(), {.Category = false});
    TRecordingProgress progress;

    const TRunResult result = RunList(request, progress);

    // "con .log" is listed before "CON.log": case does not matter, and the space sorts before the
    // dot.
    EXPECT_EQ(ReadFileBytes(DefaultListFile(request)), "Q2BB  \r\n"
                                                       "Q1AA  \r\n"
                                                       "Q3CC  \r\n"
                                                       "Q4DD  \r\n"
                                                       "Q5EE  \r\n");
    EXPECT_EQ(Completed(result), (TCompleted{"zestawnik 20.12.2026.txt", 5}));
    // The folder's removal knows no such names.
    for (const std::wstring& name : made) {
        DeleteFileW(name.c_str());
    }
}
#endif

TEST(RunList, AnEmptyFolderGivesAnEmptyListFile) {
    TTempFolder folder;
    const TRunRequest request = TestRequest(folder.Path());

    TRecordingProgress progress;

    const TRunResult result = RunList(request, progress);

    EXPECT_EQ(ReadFileBytes(DefaultListFile(request)), "");
    EXPECT_EQ(Completed(result), (TCompleted{"zestawnik 20.12.2026.txt", 0}));
    // A folder without logs is no error: the run ends normally with a list of no rows, and the
    // NoLogs remark is what tells the user. Progress gets a maximum of 0 and no position.
    EXPECT_EQ(result.Remarks, (std::vector<TRemark>{{TRemarkKind::NoLogs, "", {}}}));
    EXPECT_EQ(progress.Maximum, 0u);
    EXPECT_TRUE(progress.Positions.empty());
}

TEST(RunList, ASecondRunOnTheSameDayReplacesTheListAndDoesNotReadIt) {
    TTempFolder folder;
    folder.Write("a.log", "CALLSIGN: Q1AA\r\n");
    const TRunRequest request = TestRequest(folder.Path());
    RunWithoutProgress(request);
    ASSERT_EQ(ReadFileBytes(DefaultListFile(request)), "Q1AA       \r\n");

    // The new call sign and category are both longer than before, so any row or width left from
    // the first list would show in the comparison.
    folder.Write("a.log", "CALLSIGN: Q2BBB\r\nCATEGORY: SO\r\n");
    TRecordingProgress progress;
    const TRunResult second = RunList(request, progress);

    EXPECT_EQ(ReadFileBytes(DefaultListFile(request)), "Q2BBB  SO    \r\n");
    // The two entries are a.log and the list of the first run. The list is walked but not read,
    // which is why the count of logs below is 1.
    EXPECT_EQ(progress.Maximum, 2u);
    EXPECT_EQ(Completed(second), (TCompleted{"zestawnik 20.12.2026.txt", 1}));
    EXPECT_EQ(TemporaryFilesIn(folder.Path()), std::vector<std::string>{});
}

TEST(RunList, ADateWithSlashesStillGivesAListFile) {
    TTempFolder folder;
    folder.Write("a.log", "CALLSIGN: Q1AA\r\n");
    TRunRequest request = TestRequest(folder.Path());
    // A slash in a file name would be taken as a folder separator, so each becomes "-". The
    // expected name is spelled out below rather than taken from DefaultListFile, so that the
    // replacement itself is checked.
    request.DateText = "12/20/26";

    const TRunResult result = RunWithoutProgress(request);

    EXPECT_EQ(ReadFileBytes(folder / "zestawnik 12-20-26.txt"), "Q1AA       \r\n");
    EXPECT_EQ(Completed(result), (TCompleted{"zestawnik 12-20-26.txt", 1}));
}

TEST(RunList, WritesToTheFileOfTheTargetAndNamesItAsGiven) {
    TTempFolder folder;
    folder.Write("a.log", "CALLSIGN: Q1AA\r\n");
    TRunRequest request = TestRequest(folder.Path());
    const std::filesystem::path file = folder / "lista.txt";
    // With a target file set, the list goes there and no file appears under the default name. The
    // result's ListName is then the whole path as given, where a default list is named by its file
    // name only.
    request.Target.File = file;

    const TRunResult result = RunWithoutProgress(request);

    EXPECT_EQ(ReadFileBytes(file), "Q1AA       \r\n");
    EXPECT_FALSE(std::filesystem::exists(DefaultListFile(request)));
    EXPECT_EQ(Completed(result), (TCompleted{file.string(), 1}));
    EXPECT_EQ(result.ListPath, file);
}

TEST(RunList, ReadsEveryLogOfAFolderOfThousandsInOrder) {
    constexpr std::size_t count = 5100;
    TTempFolder folder;
    std::string list;
    for (std::size_t i = 0; i < count; ++i) {
        char name[16];
        // The padding to four digits makes the order of the names the order of the numbers, so the
        // expected list can be built in the same loop. Each call sign has five characters, so no
        // row needs padding, only the two spaces of the separator.
        std::snprintf(name, sizeof name, "l%04zu.log", i);
        char call[16];
        std::snprintf(call, sizeof call, "Q%04zu", i);
        folder.Write(name, "CALLSIGN: "s + call + "\r\n");
        list += call + "  \r\n"s;
    }
    const TRunRequest request = TestRequest(folder.Path(), {.Category = false});
    TRecordingProgress progress;

    const TRunResult result = RunList(request, progress);

    EXPECT_EQ(ReadFileBytes(DefaultListFile(request)), list);
    EXPECT_EQ(progress.Maximum, count);
    EXPECT_EQ(Completed(result), (TCompleted{"zestawnik 20.12.2026.txt", count}));
}

// Logs whose bytes are not what a logger writes: each still gives its row, with the bytes it
// holds copied through.
TEST(RunList, BinaryFilesNamedLogGiveTheirRows) {
    // The s suffix on the literals keeps their NUL bytes: made from a plain C string, the value
    // would end at the first one. In the first case the NUL inside the call sign is copied to the
    // row and counts as a character. The other two cases hold no call sign, and their rows are one
    // space for the empty column and two for its separator.
    const struct {
        const char* Name;
        std::string Bytes;
        std::string List;
    } cases[] = {
        {"nul-and-high-bytes",
         "\0\0\xFF\xFE\r\n"
         "CALLSIGN: Q1\0AA\r\n\x80\x81 \0\r\n"s,
         "Q1\0AA  \r\n"s},
        {"only-nul-bytes", std::string(4096, '\0'), "   \r\n"},
        {"random-bytes", RandomBytes(256 * 1024), "   \r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TTempFolder folder;
        folder.Write("x.log", c.Bytes);
        const TRunRequest request = TestRequest(folder.Path(), {.Category = false});

        const TRunResult result = RunWithoutProgress(request);

        EXPECT_EQ(ReadFileBytes(DefaultListFile(request)), c.List);
        EXPECT_EQ(Completed(result), (TCompleted{"zestawnik 20.12.2026.txt", 1}));
    }
}

// Only the first mebibyte of a line is scanned: a tag in it is found, with the value it holds
// there; one beyond it is not. A QSO line counts however long it is, and the lines after a long
// one are read as ever.
TEST(RunList, OnlyTheFirstMebibyteOfAHundredMegabyteLineIsScanned) {
    const std::size_t limit = 1024 * 1024;
    // The source and the three cases built from it each hold 100 MiB, so this test needs at least
    // 400 MiB of memory.
    const std::string hundredMegabytes(100 * limit, 'x');
    // In the first case the tag "CALLSIGN: " takes 10 bytes and Q1AA 4, so limit - 14 of the x's
    // still lie within the first mebibyte and belong to the value. In the second the tag lies
    // beyond it, so the row is blank. In the third the long line counts as one QSO and the call
    // sign on the next line is read.
    const struct {
        const char* Name;
        std::string Bytes;
        std::string List;
    } cases[] = {
        {"tag at the start", "CALLSIGN: Q1AA" + hundredMegabytes,
         "Q1AA" + std::string(limit - 14, 'x') + "  " + "      " + "\r\n"},
        {"tag beyond the first mebibyte", hundredMegabytes + "CALLSIGN: Q1AA",
         "   " + std::string(6, ' ') + "\r\n"},
        {"qso line, then a tag", "QSO: " + hundredMegabytes + "\r\nCALLSIGN: Q1AA\r\n",
         "Q1AA     1  \r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TTempFolder folder;
        folder.Write("huge.log", c.Bytes);
        const TRunRequest request =
            TestRequest(folder.Path(), {.Category = false, .QsoCount = true});

        RunWithoutProgress(request);

        const std::string list = ReadFileBytes(DefaultListFile(request));
        // The strings are compared inside EXPECT_TRUE because EXPECT_EQ would print both on a
        // failure, and the first list is over a megabyte long. The size and the first 40 bytes are
        // enough to tell the cases apart.
        EXPECT_TRUE(list == c.List) << list.size() << " bytes: " << list.substr(0, 40);
    }
}

TEST(RunList, ALogCutOffMidLineKeepsItsLastLine) {
    // Each case cuts a log at another place. A QSO line cut short still counts, so the first row
    // shows 2. A last line that ends in CR without LF counts once, with no extra line after it. A
    // value cut short is taken as far as it goes, "Q1", while half a tag or a tag without a value
    // leaves its column blank. A count of zero is shown as blank too.
    const std::string start = "CALLSIGN: Q1AA\r\nCATEGORY: SINGLE-OP\r\nQSO: 1\r\n";
    const struct {
        const char* Name;
        std::string Bytes;
        std::string Row;
    } cases[] = {
        // Fields: call sign, category and its separator, QSO count and its separator.
        {"inside-a-qso-line", start + "QSO: 14000 CW 20",
         "Q1AA  "
         "SINGLE-OP    "
         "   2  "},
        {"between-cr-and-lf", start.substr(0, start.size() - 1),
         "Q1AA  "
         "SINGLE-OP    "
         "   1  "},
        {"inside-a-value", "CATEGORY: SINGLE-OP\r\nCALLSIGN: Q1",
         "Q1  "
         "SINGLE-OP    "
         "      "},
        {"inside-a-tag", "CALLSIGN: Q1AA\r\nCATEG",
         "Q1AA  "
         "     "
         "      "},
        {"right-after-a-tag", "CALLSIGN: Q1AA\r\nCATEGORY:",
         "Q1AA  "
         "     "
         "      "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TTempFolder folder;
        folder.Write("cut.log", c.Bytes);
        const TRunRequest request = TestRequest(folder.Path(), {.QsoCount = true});

        RunWithoutProgress(request);

        EXPECT_EQ(ReadFileBytes(DefaultListFile(request)), c.Row + "\r\n");
    }
}

// A column is as wide as every value read into it, one that a later line of its log replaced
// included, and the QSO column as the largest count, whichever logs were read side by side. Lines
// of filler make each log long enough to keep a reading thread busy, so that the logs are spread
// over the threads.
TEST(RunList, ColumnsTakeTheWidthsOfEveryValueReadInEveryLog) {
    std::string filler;
    // Each line is 100 bytes with its CR LF, so the loop stops at 10,486 lines, just over one
    // mebibyte. The x's begin no tag, so the filler adds neither values nor QSO lines.
    while (filler.size() < 1024 * 1024) {
        filler += std::string(98, 'x') + "\r\n";
    }
    std::string tenQsos;
    for (int i = 0; i < 10; ++i) {
        tenQsos += "QSO: 14000 CW 2026-12-05 1200 Q2BBB 599 001 Q9ZZ 599 001\r\n";
    }
    TTempFolder folder;
    folder.Write("0.log", "CALLSIGN: Q0\r\n" + filler);
    // The first call sign sets the width of 8 although the later line replaces it with Q1A in the
    // row. The filler between them puts the two values far apart in the log.
    folder.Write("a.log", "CALLSIGN: Q1AAAAAA\r\n" + filler + "CALLSIGN: Q1A\r\nNAME: Jan\r\n");
    folder.Write("b.log", "CALLSIGN: Q2B\r\n" + filler + tenQsos);
    // Dropping the first line of tenQsos leaves nine, so the count is 9 here and 10 in b.log, and
    // the 9 must be padded to two digits. The long name is replaced by "Ewa" but keeps its column
    // 21 wide.
    folder.Write("c.log", "CALLSIGN: Q3C\r\nNAME: Aleksander Nowakowski\r\n" + filler +
                              "NAME: Ewa\r\n" + tenQsos.substr(tenQsos.find('\n') + 1));
    const TRunRequest request =
        TestRequest(folder.Path(), {.Category = false, .QsoCount = true, .Name = true});

    RunWithoutProgress(request);

    // Widths: call sign 8 (Q1AAAAAA), QSO count 2 (10), name 21 (Aleksander Nowakowski).
    EXPECT_EQ(ReadFileBytes(DefaultListFile(request)), "Q0        "
                                                       "       "
                                                       "                        \r\n"
                                                       "Q1A       "
                                                       "       "
                                                       "Jan                     \r\n"
                                                       "Q2B       "
                                                       "   10  "
                                                       "                        \r\n"
                                                       "Q3C       "
                                                       "    9  "
                                                       "Ewa                     \r\n");
}

// More logs than the reading threads run ahead of the caller: every log's QSO lines join the
// check, in order, whatever the number of threads.
TEST(RunList, TheQsoCheckGathersTheQsoLinesOfEveryLog) {
    constexpr std::size_t count = 300;
    TTempFolder folder;
    const auto call = [](std::size_t i) {
        char text[16];
        std::snprintf(text, sizeof text, "Q%zuAA", i);
        return std::string(text);
    };
    for (std::size_t i = 0; i < count; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "l%03zu.log", i);
        // Each station worked the next one and the one before.
        const std::string next = call((i + 1) % count);
        // Adding count before taking 1 away keeps the unsigned sum from wrapping when i is 0: (0 +
        // 300 - 1) % 300 is 299, so the stations form a ring and the first works the last.
        const std::string before = call((i + count - 1) % count);
        // Each contact is in two logs. Q0AA lists Q1AA at 0700 with number 001, and Q1AA lists
        // Q0AA at 0701 with number 002; the test expects both to be confirmed. A log that failed
        // to join the check would take away its own two lines and the confirmation of its
        // neighbours' lines with it.
        folder.Write(name, "CALLSIGN: " + call(i) + "\r\n" + "QSO: 14025 CW 2026-03-01 0700 " +
                               call(i) + " 599 001 " + next + " 599 001\r\n" +
                               "QSO: 14025 CW 2026-03-01 0701 " + call(i) + " 599 002 " + before +
                               " 599 002\r\n");
    }
    TRunRequest request = TestRequest(folder.Path());
    // A default TCheckRequest is enough to ask for the check.
    request.Check = TCheckRequest{};

    const TRunResult result = RunWithoutProgress(request);

    // This must be an ASSERT, which ends the test at once, since the lines below read through the
    // optional and may not do so when it is empty.
    ASSERT_TRUE(result.Check.has_value());
    EXPECT_EQ(result.Check->Logs, count);
    // 300 logs of two lines each give 600 QSOs, and all 600 are confirmed.
    EXPECT_EQ(result.Check->Qsos, 2 * count);
    EXPECT_EQ(result.Check->Confirmed, 2 * count);
    // The three names are the list, the check's text file and the folder of reports, whose 300
    // files are not counted here.
    EXPECT_EQ(NamesIn(folder.Path(), "zestawnik ").size(), 3U);
}
