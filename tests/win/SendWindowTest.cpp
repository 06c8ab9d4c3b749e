// SPDX-License-Identifier: GPL-3.0-or-later

#include "WindowsFixture.h"

#include "FakeSending.h"
#include "Layout.h"
#include "NoticeBox.h"
#include "SendForm.h"
#include "SendWindow.h"
#include "Wide.h"

#include <commctrl.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

// Tests the report-sending window through real window messages: they type into its controls,
// click, pump messages until a notice or a progress text appears, then check the window, the
// registry and what the sending was given. The test class at the end of this namespace puts Fake
// in place of the sending and records the notices, so Fake.Given and Notices are what a test reads
// back. The window has to be opened first, since its controls are looked up through
// MainWindow->Sending().
bool Holds(const std::vector<std::string>& texts, const std::string& text) {
    return std::ranges::find(texts, text) != texts.end();
}

// Every string value under the registry key and its sub-keys, in UTF-8.
void StringsUnder(HKEY parent, const std::wstring& name, std::vector<std::string>& strings) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(parent, name.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) {
        return;
    }
    for (DWORD index = 0;; ++index) {
        wchar_t value[256];
        // Both sizes are input and output of the call, so they are set anew for each value: the
        // length left by a short one would be too small for a longer one.
        DWORD valueLength = 256;
        BYTE data[2048];
        DWORD size = sizeof(data);
        DWORD type = 0;
        if (RegEnumValueW(key, index, value, &valueLength, nullptr, &type, data, &size) !=
            ERROR_SUCCESS) {
            break;
        }
        if (type == REG_SZ) {
            strings.push_back(Utf8(reinterpret_cast<const wchar_t*>(data)));
        }
    }
    for (DWORD index = 0;; ++index) {
        wchar_t subKey[256];
        DWORD length = 256;
        if (RegEnumKeyExW(key, index, subKey, &length, nullptr, nullptr, nullptr, nullptr) !=
            ERROR_SUCCESS) {
            break;
        }
        // The sub-key's name is relative to key, which therefore stays open until the recursion is
        // back.
        StringsUnder(key, subKey, strings);
    }
    RegCloseKey(key);
}

// The window tests with the reports sent through a fake, and the sending window's boxes recorded
// over whichever window shows them.
class TSendWindowTest : public TWindowsTest {
protected:
    TSendWindowTest() {
        // By reference, so that the form calls this very Fake and the test can gate it and read
        // Given; a copy would record out of the test's sight.
        Form.SendThrough(std::ref(Fake));
        // Takes the place of the base's recorder, which expects the main window as the owner: here
        // the sending window may own a box. LastSend stays unset under this one.
        ReplaceNoticeBox(
            [this](HWND, const TNotice& notice, const TSendChoice&) { Notices.push_back(notice); });
    }

    HWND Sending(std::string_view role) const { return MainWindow->Sending()->Control(role); }
    // Replaces the whole text instead of adding to it, so a default such as the port's 465 is
    // gone.
    static void Type(HWND field, const wchar_t* text) { SetWindowTextW(field, text); }

    TFakeSending Fake;
};

} // namespace

TEST_F(TWindowsTest, AfterARunWithTheCheckTheBoxOpensTheSendingWindowForItsReports) {
    Disk.Write("q1aa.log", "START-OF-LOG: 2.0\r\nCALLSIGN: Q1AA\r\nE-MAIL: q1aa@example.org\r\n"
                           "QSO: 3500 CW 2026-12-05 1200 Q1AA 599 001 Q9ZZ 599 001\r\n");
    // This log gives no e-mail address, so of the two logs only Q1AA's report can be sent, hence
    // the "0 z 1" below.
    Disk.Write("q9zz.log", "START-OF-LOG: 2.0\r\nCALLSIGN: Q9ZZ\r\n"
                           "QSO: 3500 CW 2026-12-05 1201 Q9ZZ 599 001 Q1AA 599 001\r\n");
    Form.SetFolder(Disk.Path());
    Click(Main("qsoCheckBox"));

    StartAndWait();

    ASSERT_EQ(Notices.size(), 1U);
    ASSERT_TRUE(Notices[0].Mailing);
    ASSERT_TRUE(LastSend);
    // The box was recorded, not shown, so the test itself makes the call that its button would
    // make.
    LastSend(*Notices[0].Mailing);
    ASSERT_NE(MainWindow->Sending(), nullptr);
    EXPECT_TRUE(Visible(MainWindow->Sending()->Window()));
    EXPECT_EQ(WindowText(MainWindow->Sending()->Control("progressLabel")), L"Wysłano 0 z 1");
    Click(MainWindow->Sending()->Control("cancelButton"));
}

TEST_F(TSendWindowTest, WyslijRaportyOfTheCompletionBoxOpensTheSendingWindowModalOverTheMainOne) {
    const struct {
        const char* Name;
        std::optional<TMailing> Mailing;
    } cases[] = {{"without reports to send", std::nullopt}, {"with reports", TestMailing()}};
    // The row without reports has to come first: it expects that no sending window exists yet,
    // while the second row opens the one examined after the loop.
    for (const auto& row : cases) {
        SCOPED_TRACE(row.Name);
        const TNotice notice{.Title = "Komunikat",
                             .Text = "Analiza zakończona!",
                             .FolderToOpen = Disk.Path(),
                             .Mailing = row.Mailing};
        bool shown = false;
        std::vector<std::string> texts;
        ShowTaskDialog(
            MainWindow->Window(), notice,
            [&](HWND dialog) {
                shown = true;
                // Read before the click, as the dialog's controls are gone once it closes.
                texts = TextsIn(dialog);
                // The dialog is modal, so it has to be ended from inside this callback for
                // ShowTaskDialog to return: by the sending button where there is one, else by OK.
                if (HWND send = ChildWithText(dialog, L"Wyślij raporty…")) {
                    SendMessageW(send, BM_CLICK, 0, 0);
                } else {
                    SendMessageW(dialog, TDM_CLICK_BUTTON, IDOK, 0);
                }
            },
            [this](const TMailing& mailing) { MainWindow->OpenSending(mailing); });
        // Had the callback not run, texts would be empty and the row without reports would pass
        // its check for the missing button.
        ASSERT_TRUE(shown);
        EXPECT_EQ(Holds(texts, "Wyślij raporty…"), row.Mailing.has_value());
        EXPECT_EQ(MainWindow->Sending() != nullptr, row.Mailing.has_value());
    }

    HWND window = MainWindow->Sending()->Window();
    EXPECT_TRUE(Visible(window));
    EXPECT_EQ(WindowText(window), L"Wysyłanie raportów");
    EXPECT_EQ(GetWindow(window, GW_OWNER), MainWindow->Window());
    EXPECT_FALSE(IsWindowEnabled(MainWindow->Window()));
    // The registry key was emptied before the window was made, so the port 465 and the rate 30 are
    // the defaults. The 3 counts the reports of TestMailing().
    for (const auto& [role, text] : std::vector<std::pair<const char*, std::wstring>>{
             {"serverLabel", L"Serwer"},
             {"portLabel", L"Port"},
             {"userLabel", L"Użytkownik"},
             {"passwordLabel", L"Hasło"},
             {"senderLabel", L"Adres nadawcy"},
             {"rateLabel", L"Wiadomości na minutę"},
             {"authorityLabel", L"Dodatkowy certyfikat (plik PEM)"},
             {"resendBox", L"Wyślij ponownie niepewne i zmienione"},
             {"dryRunBox", L"Tylko zapisz wiadomości (.eml) w katalogu „do wysłania”"},
             {"portEdit", L"465"},
             {"rateEdit", L"30"},
             {"authorityEdit", L""},
             {"progressLabel", L"Wysłano 0 z 3"},
             {"sendButton", L"Wyślij"},
             {"cancelButton", L"Anuluj"}}) {
        EXPECT_EQ(WindowText(Sending(role)), text) << role;
    }
    EXPECT_NE(GetWindowLongPtrW(Sending("passwordEdit"), GWL_STYLE) & ES_PASSWORD, 0);
    EXPECT_EQ(GetWindowLongPtrW(Sending("serverEdit"), GWL_STYLE) & (ES_PASSWORD | ES_READONLY), 0);
    for (const auto& control : MainWindow->Sending()->Layout().Controls()) {
        EXPECT_TRUE(TextFits(control.Handle, 96)) << control.Role;
    }
    // The closing "serverEdit" shows that the tab key comes back round to the first field. Labels
    // and the progress bar must not appear in between.
    EXPECT_EQ(TabOrder(window, MainWindow->Sending()->Layout()),
              (std::vector<std::string>{"serverEdit", "portEdit", "userEdit", "passwordEdit",
                                        "senderEdit", "rateEdit", "authorityEdit", "resendBox",
                                        "dryRunBox", "sendButton", "cancelButton", "serverEdit"}));

    // With nothing being sent, this button closes the window and enables the main one again;
    // during a sending, as in the next test, it only stops the sending.
    Click(Sending("cancelButton"));
    EXPECT_FALSE(Visible(window));
    EXPECT_TRUE(IsWindowEnabled(MainWindow->Window()));
}

TEST_F(TSendWindowTest, WyslijSendsWhatIsTypedShowsTheProgressAndAnulujStopsBetweenTwoMessages) {
    // Set before the sending starts, so that no message passes until Let allows it and the stop
    // falls at a known place, after the first of three.
    Fake.Gated = true;
    MainWindow->OpenSending(TestMailing());
    HWND window = MainWindow->Sending()->Window();
    Type(Sending("serverEdit"), L"poczta.example.org");
    Type(Sending("portEdit"), L"587");
    Type(Sending("userEdit"), L"q1aa");
    Type(Sending("passwordEdit"), L"tajne-hasło");
    Type(Sending("senderEdit"), L"zawody@example.org");

    Click(Sending("sendButton"));
    EXPECT_TRUE(MainWindow->Sending()->Form().Sending());
    EXPECT_FALSE(IsWindowEnabled(Sending("sendButton")));
    Fake.Let(1);
    PumpUntil([&] { return WindowText(Sending("progressLabel")) == L"Wysłano 1 z 3"; });
    EXPECT_EQ(SendMessageW(Sending("progressBar"), PBM_GETPOS, 0, 0), 1);
    // Asked while the second message waits: the window stays, and says what was sent.
    Click(Sending("cancelButton"));
    // The click only asks for the stop. The notice tells that the sending has ended, so what
    // follows is checked after it.
    PumpUntil([&] { return !Notices.empty(); });

    EXPECT_TRUE(Visible(window));
    EXPECT_TRUE(IsWindowEnabled(Sending("sendButton")));
    EXPECT_EQ(Notices[0].Title, "Wysyłanie raportów");
    ASSERT_EQ(Fake.Given.size(), 1U);
    EXPECT_EQ(Fake.Given[0].Server.Url, "smtp://poczta.example.org:587");
    EXPECT_EQ(Fake.Given[0].Server.Password, "tajne-hasło");
    EXPECT_EQ(Fake.Given[0].Sender, "zawody@example.org");
    EXPECT_FALSE(Fake.Given[0].Resend);
    EXPECT_FALSE(Fake.Given[0].DryRun);
    EXPECT_EQ(Fake.Given[0].PerMinute, 30);

    // Kept in the registry, all but the password; the next window starts with them.
    SendMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_FALSE(Visible(window));
    std::vector<std::string> strings;
    StringsUnder(HKEY_CURRENT_USER, TestSettingsKey(), strings);
    EXPECT_TRUE(Holds(strings, "poczta.example.org"));
    // Looks for the start of the password inside each string, so a value that holds it within a
    // longer text fails too. An empty list would pass here; finding the server just above rules
    // that out.
    EXPECT_TRUE(std::ranges::none_of(
        strings, [](const std::string& text) { return text.find("tajne") != std::string::npos; }));
    MainWindow->OpenSending(TestMailing());
    EXPECT_EQ(WindowText(Sending("serverEdit")), L"poczta.example.org");
    EXPECT_EQ(WindowText(Sending("portEdit")), L"587");
    EXPECT_EQ(WindowText(Sending("userEdit")), L"q1aa");
    EXPECT_EQ(WindowText(Sending("senderEdit")), L"zawody@example.org");
    EXPECT_EQ(WindowText(Sending("passwordEdit")), L"");
}

TEST_F(TSendWindowTest, TheBoxesTheRateAndTheAuthorityGoToTheSendingWhichThenNeedsNoServer) {
    MainWindow->OpenSending(TestMailing());
    Type(Sending("senderEdit"), L"zawody@example.org");
    // Zero has to arrive as 0, not be taken for an empty field and replaced by the default 30.
    Type(Sending("rateEdit"), L"0");
    Type(Sending("authorityEdit"), L"C:\\klub\\ca zawodów.pem");
    Click(Sending("resendBox"));
    Click(Sending("dryRunBox"));

    Click(Sending("sendButton"));
    PumpUntil([&] { return !Notices.empty(); });

    EXPECT_EQ(Notices[0].Kind, TNoticeKind::Information) << Notices[0].Text;
    ASSERT_EQ(Fake.Given.size(), 1U);
    EXPECT_TRUE(Fake.Given[0].Resend);
    EXPECT_TRUE(Fake.Given[0].DryRun);
    EXPECT_EQ(Fake.Given[0].PerMinute, 0);
    EXPECT_EQ(Fake.Given[0].Server.ExtraAuthority,
              std::filesystem::path(L"C:\\klub\\ca zawodów.pem"));
    // No server was typed, though the port field still holds its default 465: the address has to
    // be empty, not a scheme and a port without a host.
    EXPECT_EQ(Fake.Given[0].Server.Url, "");
    SendMessageW(MainWindow->Sending()->Window(), WM_CLOSE, 0, 0);
}
