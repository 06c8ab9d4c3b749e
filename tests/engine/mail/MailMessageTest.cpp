// SPDX-License-Identifier: GPL-3.0-or-later

#include "mail/MailMessage.h"
#include "mail/ReportMailing.h"
#include "mail/ServerAddress.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

TEST(MailMessage, QuotedPrintableKeepsLinesShortAndNoLineTakenForTheEnd) {
    const struct {
        const char* Name;
        std::string Bytes;
        std::string Expected;
    } cases[] = {
        {"Polish letters", "Błędny\r\n", "B=C5=82=C4=99dny\r\n"},
        {"LF alone becomes CR LF", "a\nb", "a\r\nb\r\n"},
        {"a dot starting a line", ".\r\n..a\r\n", "=2E\r\n=2E.a\r\n"},
        {"space at a line's end", "a \r\n", "a=20\r\n"},
        {"equals sign", "a=b\r\n", "a=3Db\r\n"},
        {"long line soft-broken at 75", std::string(80, 'x') + "\r\n",
         std::string(75, 'x') + "=\r\n" + std::string(5, 'x') + "\r\n"},
        {"a dot after a soft break", std::string(75, 'x') + ".\r\n",
         std::string(75, 'x') + "=\r\n=2E\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(QuotedPrintable(c.Bytes), c.Expected);
    }
}

TEST(MailMessage, SubjectEncodedInWordsOfWholeCharacters) {
    EXPECT_EQ(EncodedWords("Kontrola QSO: mx — Q1AA"),
              "=?UTF-8?B?S29udHJvbGEgUVNPOiBteCDigJQgUTFBQQ==?=");
    // 44 ASCII bytes, then "ł": the word ends before the character, not inside it.
    EXPECT_EQ(EncodedWords(std::string(44, 'a') + "ł"),
              "=?UTF-8?B?YWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWE=?=\r\n"
              " =?UTF-8?B?xYI=?=");
}

TEST(MailMessage, DateInUtc) {
    using namespace std::chrono;
    EXPECT_EQ(MessageDate(sys_days{2027y / January / 3} + 12h + 41min + 9s),
              "Sun, 03 Jan 2027 12:41:09 +0000");
}

TEST(MailMessage, MessageIdsDifferAtTheSendersDomain) {
    const std::string first = NewMessageId("example.org");
    EXPECT_NE(first, NewMessageId("example.org"));
    EXPECT_TRUE(first.starts_with('<') && first.ends_with("@example.org>")) << first;
}

TEST(ServerAddress, SchemesHostsAndLoopback) {
    const struct {
        const char* Url;
        std::string Host;
        bool ImplicitTls;
        bool Loopback;
    } accepted[] = {
        {"smtps://poczta.example.org:465", "poczta.example.org", true, false},
        {"SMTP://Poczta.Example.org:587/", "poczta.example.org", false, false},
        {"smtp://127.0.0.1:2525", "127.0.0.1", false, true},
        {"smtp://[::1]:2525", "::1", false, true},
        {"smtp://localhost", "localhost", false, true},
        // Only the three are this machine: 127.0.0.2 gets STARTTLS required.
        {"smtp://127.0.0.2:25", "127.0.0.2", false, false},
    };
    for (const auto& c : accepted) {
        SCOPED_TRACE(c.Url);
        const TServerAddress address = CheckedServerAddress(c.Url);
        EXPECT_EQ(address.Host, c.Host);
        EXPECT_EQ(address.ImplicitTls, c.ImplicitTls);
        EXPECT_EQ(address.Loopback, c.Loopback);
    }
    for (const char* refused : {"http://example.org", "poczta.example.org:465",
                                "smtps://jan:haslo@example.org", "smtp://:25"}) {
        SCOPED_TRACE(refused);
        EXPECT_THROW(CheckedServerAddress(refused), TSendError);
    }
}

TEST(SendOutcomeLines, CountsFailuresAndTheLogsWithoutAddress) {
    TSendOutcome outcome;
    outcome.ToSend = 3;
    outcome.Sent = 2;
    outcome.AlreadySent = {"Q1AA"};
    outcome.Failed = {
        {"Q2BB", "q2bb@example.org", "Serwer odrzucił wiadomość do q2bb@example.org: 550 nie"}};
    outcome.WithoutAddress = {"Q3CC", "Q4DD", "Q5EE", "Q6FF", "Q7GG"};
    EXPECT_EQ(SendOutcomeLines(outcome),
              (std::vector<std::string>{
                  "Wysłano 2 z 3 raportów.", "Wysłane już wcześniej, pominięte: 1 log.",
                  "Nie wysłano raportu Q2BB (q2bb@example.org): Serwer odrzucił wiadomość do "
                  "q2bb@example.org: 550 nie",
                  "Bez adresu e-mail: 5 logów: Q3CC, Q4DD, Q5EE, Q6FF, Q7GG."}));
}
