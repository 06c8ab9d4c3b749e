// SPDX-License-Identifier: GPL-3.0-or-later

#include "CheckFolder.h"

#include "crosscheck/TextIds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

// "Q", the number and the end: appended, as GCC 12 for MinGW warns of a literal before a
// temporary string.
std::string CallNumbered(std::size_t number, std::string_view end) {
    std::string call = "Q";
    call += std::to_string(number);
    call += end;
    return call;
}

} // namespace

TEST(TextIds, NumbersEachTextOnceInTheOrderTheyCameAndKeepsItsBytes) {
    TTextIds ids;
    std::vector<std::string> texts;
    // Thousands of different texts make the store grow while earlier views are held, so one that
    // moved its bytes would fail the address check below.
    for (int i = 0; i < 5000; ++i) {
        texts.push_back(CallNumbered(static_cast<std::size_t>(i), "AA"));
    }
    // The empty text counts as a text too and gets the next number, 5000.
    texts.emplace_back();
    std::vector<std::string_view> kept;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        ASSERT_EQ(ids.Id(texts[i]), i);
        kept.push_back(ids.Text(static_cast<std::uint32_t>(i)));
    }
    for (std::size_t i = 0; i < texts.size(); ++i) {
        // Asking again must find the old number and add nothing, which is why the count at the end
        // is still 5001.
        EXPECT_EQ(ids.Id(texts[i]), i);
        // Where it was when it came, whatever came after.
        EXPECT_EQ(kept[i].data(), ids.Text(static_cast<std::uint32_t>(i)).data());
        EXPECT_EQ(kept[i], texts[i]);
    }
    EXPECT_EQ(ids.Count(), texts.size());
}

TEST(SharedTexts, ThreadsAddingTheSameTextsAtOnceGetOneNumberForEach) {
    constexpr std::size_t Threads = 8;
    constexpr std::size_t Texts = 20000;
    TSharedTexts shared;
    // Each thread takes every text, from a place of its own, so that they meet on new ones.
    std::vector<std::vector<TSharedTexts::TShared>> found(
        Threads, std::vector<TSharedTexts::TShared>(Texts));
    {
        // A jthread joins when it is destroyed, so the end of this block waits for every thread.
        // The checks after it can then read the results without a lock.
        std::vector<std::jthread> threads;
        for (std::size_t t = 0; t < Threads; ++t) {
            // The thread's number is captured by value because the loop goes on changing it; what
            // is captured by reference outlives the threads.
            threads.emplace_back([&, t] {
                for (std::size_t k = 0; k < Texts; ++k) {
                    // Starts lie 20000 / 8 = 2500 texts apart: thread 7 begins at 17500 and wraps
                    // to 0 after 19999.
                    const std::size_t i = (k + t * Texts / Threads) % Texts;
                    const std::string text = i == 0 ? "" : CallNumbered(i, "B");
                    // Each thread writes only to its own row, sized beforehand, so the writes
                    // never meet. The local text is gone after this pass, so the stored result
                    // must not depend on its bytes.
                    found[t][i] = shared.Id(text, TTextIds::HashOf(text));
                }
            });
        }
    }
    std::set<std::uint32_t> numbers;
    for (std::size_t i = 0; i < Texts; ++i) {
        const std::string text = i == 0 ? "" : CallNumbered(i, "B");
        for (std::size_t t = 0; t < Threads; ++t) {
            ASSERT_EQ(found[t][i].Id, found[0][i].Id) << text;
            ASSERT_EQ(found[t][i].Text, text);
        }
        numbers.insert(found[0][i].Id);
    }
    // Equal numbers across threads are not enough: this also proves that different texts never
    // share one. Which number a text gets is left open, as it depends on timing.
    EXPECT_EQ(numbers.size(), Texts);
}

TEST(CheckInput, CallsAreNumberedInTheListingsOrderWhicheverLogSharesThemFirst) {
    const std::vector<TTestLog> logs = {
        {"q1aa.log", "Q1AA", {Qso("0700", "Q1AA", "Q2BB"), Qso("0701", "Q1AA", "Q3CC/P")}},
        {"q3cc.log", "", {Qso("0700", "Q3CC", "Q1AA"), Qso("0702", "Q3CC", "q4dd", "14025 FM")}},
        {"q2bb.log", "Q2BB", {Qso("0700", "Q2BB", "Q1AA", "144 FM")}},
    };
    const TCheckInput inOrder = CheckInputOf(logs);
    // The logs shared last first, as threads that finish in that order would.
    std::vector<TLogQsos> qsos(logs.size());
    TCheckInput input;
    // The test and decrement in one let an unsigned index run 2, 1, 0 and stop without wrapping
    // below zero.
    for (std::size_t log = logs.size(); log-- > 0;) {
        for (const std::string& line : logs[log].Lines) {
            qsos[log].Take(line);
        }
        input.Share(qsos[log]);
    }
    // Sharing went backwards, but the logs are added in listing order, and that order must decide
    // the final numbers.
    for (std::size_t log = 0; log < logs.size(); ++log) {
        input.AddLog(logs[log].File, logs[log].CallSign, qsos[log]);
    }
    input.Finish();
    std::vector<std::string_view> calls;
    for (std::uint32_t id = 0; id < input.CallCount(); ++id) {
        calls.push_back(input.Call(id));
        EXPECT_EQ(input.Call(id), inOrder.Call(id));
        EXPECT_EQ(input.Call(input.BaseOf(id)), inOrder.Call(inOrder.BaseOf(id)));
    }
    // The first log brings Q1AA, Q2BB and Q3CC/P, the second adds Q3CC and q4dd in capitals, and
    // the third nothing new. Numbering in the order of sharing would have begun with Q2BB.
    EXPECT_EQ(calls, (std::vector<std::string_view>{"Q1AA", "Q2BB", "Q3CC/P", "Q3CC", "Q4DD"}));
    ASSERT_EQ(input.Qsos().size(), 5U);
    for (std::size_t q = 0; q < input.Qsos().size(); ++q) {
        EXPECT_EQ(input.Qsos()[q].Own, inOrder.Qsos()[q].Own);
        EXPECT_EQ(input.Qsos()[q].Partner, inOrder.Qsos()[q].Partner);
        EXPECT_EQ(input.Qsos()[q].Mode, inOrder.Qsos()[q].Mode);
        EXPECT_EQ(input.Qsos()[q].Band, inOrder.Qsos()[q].Band);
    }
    // QSOs lie in listing order, two from each of the first two logs and then one, so 3 is the FM
    // line of q3cc.log and 4 the 144 line of q2bb.log.
    EXPECT_EQ(input.Mode(input.Qsos()[3].Mode), "FM");
    EXPECT_EQ(input.BandName(input.Qsos()[4].Band), "2m");
    EXPECT_EQ(input.Logs()[1].Station, 3U); // by its first QSO line's own call
}
