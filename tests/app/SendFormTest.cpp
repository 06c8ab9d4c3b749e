// SPDX-License-Identifier: GPL-3.0-or-later

#include "SendForm.h"

#include "CompletionNotice.h"
#include "FakeSending.h"
#include "MainForm.h"
#include "MemoryStore.h"
#include "RecordingProgress.h"
#include "TempFolder.h"
#include "Utf8Path.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <variant>

namespace {

// The form filled in as the organiser would.
void Fill(TSendForm& form) {
    // Sets neither the rate, the authority nor the two boxes, so tests that call only this see the
    // form's own starting values for them.
    form.SetServer("poczta.example.org");
    form.SetPort("587");
    form.SetUser("q1aa");
    form.SetPassword("tajne-hasło");
    form.SetSender("zawody@example.org");
}

// "Wyślij", then what the view does once the sending has ended.
TNotice SendThrough(TSendForm& form) {
    // Send returns a notice only when it refuses the fields; no value means the sending has begun.
    // The empty first argument leaves out the progress callback.
    if (std::optional<TNotice> wrong = form.Send({}, [] {})) {
        ADD_FAILURE() << "refused: " << wrong->Text;
        // ADD_FAILURE does not leave the function, so the refusal is returned here and Finish is
        // not called for a sending that never began.
        return *wrong;
    }
    // Gives the outcome of the whole sending. The tests read what the fake recorded right after
    // this, so Finish must not return before the sending is over.
    return form.Finish();
}

// Waits until the condition holds; fails after a while.
void WaitUntil(const std::function<bool()>& condition) {
    // Polls every 5 ms, up to 1000 times, so it gives up after about five seconds.
    for (int tries = 0; !condition(); ++tries) {
        // The assertion returns only from this helper; the calling test runs on with the condition
        // still unmet.
        ASSERT_LT(tries, 1000) << "never happened";
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

} // namespace

TEST(SendForm, TheCompletionBoxOffersSendingOnlyWhenAnEntrantGaveAnAddress) {
    TMailing withoutAddresses = TestMailing();
    for (TReportLetter& letter : withoutAddresses.Letters) {
        // The letters themselves stay, so this case differs from a run without a mailing: there
        // are reports, but nobody to send them to.
        letter.Address.clear();
    }
    const struct {
        const char* Name;
        std::optional<TMailing> Mailing;
        bool Offered;
    } cases[] = {
        {"a run without the check", std::nullopt, false},
        {"no entrant with an address", withoutAddresses, false},
        {"three entrants with addresses", TestMailing(), true},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.Name);
        TRunResult result{.ListName = "lista.txt", .Logs = 3, .Mailing = row.Mailing};
        const TNotice notice = CompletionNotice(result, "/zawody", false);
        EXPECT_EQ(notice.Mailing.has_value(), row.Offered);
        if (row.Offered) {
            EXPECT_EQ(notice.Mailing, row.Mailing);
        }
    }
}

TEST(SendForm, ARunWithTheCheckOffersTheReportsOfTheLogsThatGiveAnAddress) {
    TTempFolder folder;
    // Only this log has an E-MAIL line. The two logs name each other in one QSO each, so the check
    // has a pair to work on.
    folder.Write("q1aa.log", "START-OF-LOG: 2.0\r\nCALLSIGN: Q1AA\r\nE-MAIL: q1aa@example.org\r\n"
                             "QSO: 3500 CW 2026-12-05 1200 Q1AA 599 001 Q9ZZ 599 001\r\n");
    folder.Write("q9zz.log", "START-OF-LOG: 2.0\r\nCALLSIGN: Q9ZZ\r\n"
                             "QSO: 3500 CW 2026-12-05 1201 Q9ZZ 599 001 Q1AA 599 001\r\n");
    TMainForm form;
    form.SetFolder(folder.Path());
    TRecordingProgress progress;
    // Both turns use one form, so the second also shows that a new Start works once Finish has
    // closed the run before.
    for (const bool check : {false, true}) {
        SCOPED_TRACE(check ? "with the check" : "without the check");
        form.SetCheck(check);
        ASSERT_FALSE(form.Start(progress, [] {}));
        const TNotice notice = form.Finish().Notice.value();

        ASSERT_EQ(notice.Mailing.has_value(), check);
        if (check) {
            // The entrant without an address still gets a letter, with an empty Address; one
            // address among the logs is enough for the mailing to be offered.
            ASSERT_EQ(notice.Mailing->Letters.size(), 2U);
            EXPECT_EQ(notice.Mailing->Letters[0].Call, "Q1AA");
            EXPECT_EQ(notice.Mailing->Letters[0].Address, "q1aa@example.org");
            // The letter names a report file that the run has already written to disk.
            EXPECT_TRUE(std::filesystem::is_regular_file(notice.Mailing->Letters[0].Report));
            EXPECT_EQ(notice.Mailing->Letters[1].Address, "");
        }
    }
    // Without any address there is nothing to send.
    folder.Write("q1aa.log", "START-OF-LOG: 2.0\r\nCALLSIGN: Q1AA\r\n"
                             "QSO: 3500 CW 2026-12-05 1200 Q1AA 599 001 Q9ZZ 599 001\r\n");
    // The check is still on from the loop's last turn, so the missing addresses alone are the
    // reason for no mailing.
    ASSERT_FALSE(form.Start(progress, [] {}));
    EXPECT_FALSE(form.Finish().Notice.value().Mailing);
}

TEST(SendForm, TheServerPortUserAndSenderAreKeptAndThePasswordNever) {
    TMemoryStore store;
    TMainForm main;
    main.KeepChoicesIn(&store);
    TFakeSending fake;
    // Passed by reference so that the calls are recorded in this fake and not in a copy of it.
    main.SendThrough(std::ref(fake));
    {
        // The first form lives only in this block, so the one opened later can get its values only
        // through what was kept.
        const std::unique_ptr<TSendForm> form = main.SendForm(TestMailing());
        EXPECT_EQ(form->Choices(), TKeptSending{});
        Fill(*form);
        form->SetRate("12");
        form->SetAuthority("/etc/klub/ca.pem");
        form->SetResend(true);
        form->SetDryRun(true);
        SendThrough(*form);
        // The sending has ended, so Cancel has nothing to stop and answers that the window may
        // close.
        EXPECT_TRUE(form->Cancel());
    }
    EXPECT_EQ(fake.Given.size(), 1U);
    // The std::string is spelled out because a bare literal converts to a path as well as to a
    // text, and the variant could not choose between them.
    EXPECT_EQ(store.Values.at("sending/server"),
              TMemoryStore::TValue(std::string("poczta.example.org")));
    EXPECT_EQ(store.Values.at("sending/port"), TMemoryStore::TValue(std::string("587")));
    EXPECT_EQ(store.Values.at("sending/user"), TMemoryStore::TValue(std::string("q1aa")));
    EXPECT_EQ(store.Values.at("sending/sender"),
              TMemoryStore::TValue(std::string("zawody@example.org")));
    EXPECT_EQ(store.Values.at("sending/rate"), TMemoryStore::TValue(std::string("12")));
    EXPECT_EQ(store.Values.at("sending/authority"),
              TMemoryStore::TValue(std::string("/etc/klub/ca.pem")));
    // Goes through every kept value instead of looking for one key, so a password stored under an
    // unexpected name is found too. The searched part is plain ASCII, which keeps the match free
    // of encoding questions.
    for (const auto& [key, value] : store.Values) {
        if (const auto* text = std::get_if<std::string>(&value)) {
            EXPECT_EQ(text->find("tajne"), std::string::npos) << key;
        }
        if (const auto* path = std::get_if<std::filesystem::path>(&value)) {
            EXPECT_EQ(path->string().find("tajne"), std::string::npos) << key;
        }
    }

    // Opened from the same main form and store. The expected choices are what the first form was
    // given, less the password and the two boxes.
    const std::unique_ptr<TSendForm> again = main.SendForm(TestMailing());
    EXPECT_EQ(again->Choices(), (TKeptSending{.Server = "poczta.example.org",
                                              .Port = "587",
                                              .User = "q1aa",
                                              .Sender = "zawody@example.org",
                                              .Rate = "12",
                                              .Authority = "/etc/klub/ca.pem"}));
    EXPECT_EQ(again->Password(), "");
    // The boxes are each sending's own.
    EXPECT_FALSE(again->Resend());
    EXPECT_FALSE(again->DryRun());
}

TEST(SendForm, TheServerAndPortMakeTheUrlAndTheFieldsGoToTheSending) {
    // The port picks the scheme: 465, where TLS starts with the connection, gives smtps, while 587
    // and 2525 give smtp.
    EXPECT_EQ(MailServerUrl("poczta.example.org", "465"), "smtps://poczta.example.org:465");
    EXPECT_EQ(MailServerUrl("poczta.example.org", "587"), "smtp://poczta.example.org:587");
    EXPECT_EQ(MailServerUrl("127.0.0.1", "2525"), "smtp://127.0.0.1:2525");

    TFakeSending fake;
    TSendForm form(TestMailing(), std::ref(fake));
    Fill(form);
    // The spaces around the name must be gone from the URL checked below.
    form.SetServer(" poczta.example.org ");
    form.SetPort("465");
    SendThrough(form);

    ASSERT_EQ(fake.Given.size(), 1U);
    const TSendOptions& given = fake.Given[0];
    EXPECT_EQ(given.Server.Url, "smtps://poczta.example.org:465");
    EXPECT_EQ(given.Server.User, "q1aa");
    EXPECT_EQ(given.Server.Password, "tajne-hasło");
    EXPECT_EQ(given.Sender, "zawody@example.org");
    EXPECT_FALSE(given.Resend);
    EXPECT_FALSE(given.DryRun);
    // The rate the form starts with, as nothing here sets one.
    EXPECT_EQ(given.PerMinute, 30);
    EXPECT_EQ(given.Server.ExtraAuthority, std::filesystem::path());
}

TEST(SendForm, TheBoxesTheRateAndTheAuthorityGoToTheSending) {
    // The rates include both ends of the allowed range: 0, which means no limit and is typed here
    // with spaces around it, and 9999.
    const struct {
        const char* Name;
        bool Resend;
        bool DryRun;
        const char* Rate;
        int PerMinute;
    } cases[] = {
        {"sending again", true, false, " 0 ", 0},
        {"writing the messages only", false, true, "9999", 9999},
        {"both", true, true, "45", 45},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.Name);
        TFakeSending fake;
        TSendForm form(TestMailing(), std::ref(fake));
        Fill(form);
        form.SetResend(row.Resend);
        form.SetDryRun(row.DryRun);
        form.SetRate(row.Rate);
        // The outer spaces are dropped and the one inside the file name stays.
        form.SetAuthority(" /etc/klub/ca zawodów.pem ");
        SendThrough(form);

        ASSERT_EQ(fake.Given.size(), 1U);
        EXPECT_EQ(fake.Given[0].Resend, row.Resend);
        EXPECT_EQ(fake.Given[0].DryRun, row.DryRun);
        EXPECT_EQ(fake.Given[0].PerMinute, row.PerMinute);
        // The expected path is built from UTF-8 explicitly, because a path made from a narrow
        // string uses the platform's own encoding, which on Windows need not be UTF-8.
        EXPECT_EQ(fake.Given[0].Server.ExtraAuthority, PathFromUtf8("/etc/klub/ca zawodów.pem"));
    }
}

TEST(SendForm, WritingTheMessagesOnlyNeedsNoServer) {
    TFakeSending fake;
    TSendForm form(TestMailing(), std::ref(fake));
    form.SetSender("zawody@example.org");
    // An empty port, and the server left empty, would each be refused in a real sending; the dry
    // run set below lifts both demands.
    form.SetPort("");
    form.SetDryRun(true);

    const TNotice notice = SendThrough(form);

    ASSERT_EQ(fake.Given.size(), 1U);
    EXPECT_TRUE(fake.Given[0].DryRun);
    EXPECT_EQ(fake.Given[0].Server.Url, "");
    EXPECT_EQ(notice.Kind, TNoticeKind::Information);
    // The sender is still needed: the messages are from the organiser.
    form.SetSender("");
    // The same form is used again after Finish. It still has the dry run on, so the refusal shows
    // that this box does not lift the demand for a sender.
    EXPECT_EQ(form.Send({}, [] {})->Text, "Podaj adres nadawcy: na niego uczestnicy odpowiedzą.");
}

TEST(SendForm, AFieldThatCannotBeSentWithIsNamedAndNothingIsSent) {
    // Each row spoils one field and leaves the others valid, so its message can come only from
    // that field. The numbers sit just outside the ranges: 0 and 65536 for the port, 10000 for the
    // rate. A sender of one space counts as empty, not as a malformed address.
    const struct {
        const char* Server;
        const char* Port;
        const char* Sender;
        const char* Text;
        // Only the last four rows name a rate; the others take this valid one.
        const char* Rate = "30";
    } cases[] = {
        {"", "465", "zawody@example.org", "Podaj serwer poczty, przez który pójdą raporty."},
        {"poczta.example.org", "abc", "zawody@example.org",
         "Port serwera to liczba od 1 do 65535, a podano „abc”."},
        {"poczta.example.org", "0", "zawody@example.org",
         "Port serwera to liczba od 1 do 65535, a podano „0”."},
        {"poczta.example.org", "65536", "zawody@example.org",
         "Port serwera to liczba od 1 do 65535, a podano „65536”."},
        {"poczta.example.org", "", "zawody@example.org",
         "Port serwera to liczba od 1 do 65535, a podano „”."},
        {"poczta.example.org", "465", " ", "Podaj adres nadawcy: na niego uczestnicy odpowiedzą."},
        {"poczta.example.org", "465", "zawody", "Adres nadawcy „zawody” nie jest adresem e-mail."},
        {"poczta.example.org", "465", "zawody@example.org",
         "Wiadomości na minutę to liczba od 0 (bez limitu) do 9999, a podano „dużo”.", "dużo"},
        {"poczta.example.org", "465", "zawody@example.org",
         "Wiadomości na minutę to liczba od 0 (bez limitu) do 9999, a podano „10000”.", "10000"},
        {"poczta.example.org", "465", "zawody@example.org",
         "Wiadomości na minutę to liczba od 0 (bez limitu) do 9999, a podano „-5”.", "-5"},
        {"poczta.example.org", "465", "zawody@example.org",
         "Wiadomości na minutę to liczba od 0 (bez limitu) do 9999, a podano „”.", ""},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.Text);
        TFakeSending fake;
        TSendForm form(TestMailing(), std::ref(fake));
        Fill(form);
        form.SetServer(row.Server);
        form.SetPort(row.Port);
        form.SetSender(row.Sender);
        form.SetRate(row.Rate);
        // The refusal must come straight from Send, with the ending callback not called, since
        // that would have the view finish a sending that never began.
        EXPECT_EQ(
            form.Send({}, [] { ADD_FAILURE() << "nothing is sent"; }),
            (TNotice{.Kind = TNoticeKind::Error, .Title = "Wysyłanie raportów", .Text = row.Text}));
        EXPECT_FALSE(form.Sending());
        EXPECT_TRUE(fake.Given.empty());
    }
}

TEST(SendForm, TheProgressSaysHowManyAreSentAndAnulujStopsBetweenTwoMessages) {
    TFakeSending fake;
    // Set before Send, so that no message can slip through before the test lets it.
    fake.Gated = true;
    TSendForm form(TestMailing(), std::ref(fake));
    Fill(form);
    EXPECT_EQ(form.ProgressText(), "Wysłano 0 z 3");
    // Both variables are captured by reference and must outlive the sending, which Finish ends
    // further down.
    int progressed = 0;
    bool ended = false;

    ASSERT_FALSE(form.Send([&] { ++progressed; }, [&] { ended = true; }));
    // Certain to hold, because the gate still keeps back the first message.
    EXPECT_TRUE(form.Sending());
    // Lets exactly one message pass; the second then waits at the gate while the checks below run.
    fake.Let(1);
    // The count changes while this thread waits, so it is polled instead of read once.
    WaitUntil([&] { return form.Done() == 1; });
    EXPECT_EQ(form.ProgressText(), "Wysłano 1 z 3");
    EXPECT_EQ(form.Total(), 3U);
    // Asked while the second message waits: it is never sent.
    EXPECT_FALSE(form.Cancel());
    const TNotice notice = form.Finish();

    EXPECT_TRUE(ended);
    EXPECT_EQ(progressed, 2); // the start, then the one message
    EXPECT_EQ(form.ProgressText(), "Wysłano 1 z 3");
    EXPECT_FALSE(form.Sending());
    // Stopping on request is an outcome and not a failure, so the notice is not an error.
    EXPECT_EQ(notice.Kind, TNoticeKind::Information);
    EXPECT_EQ(notice.Title, "Wysyłanie raportów");
    EXPECT_FALSE(notice.Text.empty());
    // Once sending has stopped, "Anuluj" closes the window.
    EXPECT_TRUE(form.Cancel());
}

TEST(SendForm, ARefusedMessageIsShownWithTheEntrantAndTheServersReply) {
    TFakeSending fake;
    // Keyed by the recipient's address; the value is the reply the server would give for that
    // letter.
    fake.Refused["q3cc@example.org"] = "550 5.1.1 Mailbox unavailable";
    TSendForm form(TestMailing(), std::ref(fake));
    Fill(form);

    const TNotice notice = SendThrough(form);

    // One refused letter out of three is enough to make the whole notice an error.
    EXPECT_EQ(notice.Kind, TNoticeKind::Error);
    EXPECT_NE(notice.Text.find("Q3CC"), std::string::npos) << notice.Text;
    EXPECT_NE(notice.Text.find("Serwer odrzucił wiadomość do q3cc@example.org: 550 5.1.1 "
                               "Mailbox unavailable"),
              std::string::npos)
        << notice.Text;
}

TEST(SendForm, ASendingThatFailsShowsWhy) {
    // The lambda needs its return type written out: its body only throws, so the deduced type
    // would be void.
    TSendForm form(TestMailing(),
                   [](const TMailing&, const TSendOptions&,
                      const std::function<void(std::size_t, std::size_t)>&) -> TSendOutcome {
                       throw std::runtime_error(
                           "Nie można zapisać pliku zestawnik wysłane.txt: brak miejsca");
                   });
    // Port, rate, user and password keep their starting values, which must therefore pass the
    // form's checks.
    form.SetServer("poczta.example.org");
    form.SetSender("zawody@example.org");

    // The exception must come back as a notice; if it escaped from Finish, the test would end
    // here.
    const TNotice notice = SendThrough(form);

    EXPECT_EQ(notice.Kind, TNoticeKind::Error);
    EXPECT_NE(notice.Text.find("zestawnik wysłane.txt: brak miejsca"), std::string::npos)
        << notice.Text;
}
