// SPDX-License-Identifier: GPL-3.0-or-later

#include "EdiLines.h"

#include <gtest/gtest.h>

#include <array>
#include <string_view>
#include <utility>
#include <vector>

// The tests follow an EDI log from line to field. IsReg1TestLine recognises the head line, and
// TEdiSections::Take gives each line a role that depends on the lines taken before it, so lines
// must be fed in order, one object per log. EdiHeaderValue then splits a header line into key and
// value, and EdiRecordFields splits a record into its fixed array of fields.
TEST(EdiLines, TheFirstLineIsReg1TestInAnyCaseTrimmed) {
    // Case and outer blanks are forgiven, but nothing else: another number, a missing bracket or a
    // trailing character makes the line fail.
    const std::pair<std::string_view, bool> cases[] = {
        {"[REG1TEST;1]", true},      {"[reg1test;1]", true},
        {"  [Reg1Test;1] \t", true}, {"[REG1TEST;2]", false},
        {"[REG1TEST]", false},       {"REG1TEST;1", false},
        {"[REG1TEST;1]x", false},    {"", false},
    };
    for (const auto& [line, expected] : cases) {
        SCOPED_TRACE(line);
        EXPECT_EQ(IsReg1TestLine(line), expected);
    }
}

// The same text gets different roles by place: a PCall line is a HeaderValue in the header but
// Other after [Remarks], and a record line is Record only between the records' head and the next
// section. Blank lines are Blank in either place.
TEST(EdiLines, EachLineHasItsRoleByTheSectionItStandsIn) {
    using enum TEdiLineRole;
    const std::vector<std::pair<std::string_view, TEdiLineRole>> log = {
        {"[REG1TEST;1]", Section},
        {"PCall=Q1AA", HeaderValue},
        {"   ", Blank},
        {"free text", Other},
        // A second head line does not end the header either.
        {"[reg1test;1]", Section},
        {"PBand = 144 MHz", HeaderValue},
        {"[Remarks]", Section},
        {"PCall=Q9ZZ", Other},
        {" [qsorecords;2] ", Section},
        {"261205;1200;Q2BB;1;59;001;59;001;;JO90KA;100;;N;N;", Record},
        {"\t", Blank},
        {"20261205;1201;Q3CC;1;59;002;59;002;;JO90KA;100;;N;N;   ", Record},
        {"[END;Q1AA]", Section},
        {"261205;1202;Q4DD;1;59;003;59;003;;JO90KA;100;;N;N;", Other},
        // After the header, the head line is a section like any other.
        {"[REG1TEST;1]", Section},
        {"PCall=Q8HH", Other},
    };
    // One object takes the whole log, since each expected role depends on the section left open by
    // earlier lines.
    TEdiSections sections;
    for (const auto& [line, role] : log) {
        SCOPED_TRACE(line);
        EXPECT_EQ(sections.Take(line), role);
    }
}

// The first line that is not blank does not end the header whatever it says, but the records'
// head ends it even there.
TEST(EdiLines, TheHeaderRunsFromTheLogsStartWhateverItsFirstLineSays) {
    using enum TEdiLineRole;
    // In the second log TName is the first line that is not blank, so the misspelt head after it
    // counts as an ordinary section and ends the header. In the first log only a blank line stands
    // before that head, and the header goes on.
    const std::vector<std::vector<std::pair<std::string_view, TEdiLineRole>>> logs = {
        {
            {"", Blank},
            {"[REGITEST;1]", Section},
            {"PCall=Q1AA", HeaderValue},
            {"[Remarks]", Section},
            {"PCall=Q9ZZ", Other},
            {"[QSORecords;1]", Section},
            {"261205;1200;Q2BB;1;59;001;59;001;;JO90KA;100;;N;N;", Record},
        },
        {
            {"TName=Zawody UKF", HeaderValue},
            {"[REGITEST;1]", Section},
            {"PCall=Q1AA", Other},
        },
        {
            {"[QSORecords;1]", Section},
            {"261205;1200;Q2BB;1;59;001;59;001;;JO90KA;100;;N;N;", Record},
        },
    };
    for (const auto& log : logs) {
        // A fresh object for each log, or the section left open by the previous one would change
        // the roles.
        TEdiSections sections;
        for (const auto& [line, role] : log) {
            SCOPED_TRACE(line);
            EXPECT_EQ(sections.Take(line), role);
        }
    }
}

// Only the first equals sign splits, so RName=A=B gives the value A=B. A line without one yields
// an empty key and an empty value, not a key with nothing after it.
TEST(EdiLines, AHeaderValueIsTrimmedOnBothSidesOfItsFirstEqualsSign) {
    const struct {
        std::string_view Line;
        std::string_view Key;
        std::string_view Value;
    } cases[] = {
        {"PCall=Q1AA", "PCall", "Q1AA"},
        {" pcall \t= Q1AA \r", "pcall", "Q1AA"},
        {"RName=A=B", "RName", "A=B"},
        {"PExch=", "PExch", ""},
        {"=x", "", "x"},
        {"no equals sign", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Line);
        const TEdiHeaderValue value = EdiHeaderValue(c.Line);
        EXPECT_EQ(value.Key, c.Key);
        EXPECT_EQ(value.Value, c.Value);
    }
    // Keys match in any case but only as a whole: PCalls must not pass for PCall.
    EXPECT_TRUE(IsEdiKey(EdiHeaderValue("PCALL=Q1AA"), "PCall"));
    EXPECT_FALSE(IsEdiKey(EdiHeaderValue("PCalls=Q1AA"), "PCall"));
}

TEST(EdiLines, ARecordGivesItsFifteenFieldsTrimmed) {
    using TFields = std::array<std::string_view, erFieldCount>;
    const struct {
        std::string_view Line;
        TFields Fields;
    } cases[] = {
        {"261205;1200;Q2BB;1;59;001;59;017;;JO90KA;123;;N;N;",
         {"261205", "1200", "Q2BB", "1", "59", "001", "59", "017", "", "JO90KA", "123", "", "N",
          "N", ""}},
        {"20261205 ; 1201 ;q3cc/p;2;599;002;599;003;X;KO02;1;N;N;N;D   ",
         {"20261205", "1201", "q3cc/p", "2", "599", "002", "599", "003", "X", "KO02", "1", "N", "N",
          "N", "D"}},
        // Short lines leave the rest empty; a long one keeps its tail in the last field.
        {"261205;1200;Q4DD", {"261205", "1200", "Q4DD"}},
        {"1;2;3;4;5;6;7;8;9;10;11;12;13;14;15;16",
         {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "15;16"}},
        {"", {}},
    };
    // Whole arrays are compared, so the fields that a short line does not reach are checked to be
    // empty too.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Line);
        EXPECT_EQ(EdiRecordFields(c.Line), c.Fields);
    }
    // The enumerators index the array: erCall picks the third field.
    EXPECT_EQ(EdiRecordFields("261205;1200;Q2BB;1")[erCall], "Q2BB");
}
