// SPDX-License-Identifier: GPL-3.0-or-later

#include "WindowsFixture.h"

#include "FakeSending.h"
#include "QtSettingsStore.h"
#include "SendForm.h"
#include "SendWindow.h"
#include "SendWindowControls.h"
#include "Utf8Path.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QTest>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

// The least a finished run would report. Whether it holds a mailing is the one thing the tests
// vary; the other members of the notice keep their defaults.
TNotice Completion(std::optional<TMailing> mailing) {
    return {.Title = "Komunikat", .Text = "Analiza zakończona!", .Mailing = std::move(mailing)};
}

// The event loop until the condition holds; fails after a while.
void WaitUntil(const std::function<bool()>& condition) {
    QElapsedTimer waited;
    waited.start();
    while (!condition()) {
        // The limit is 30 seconds. ASSERT leaves only this function, so after a timeout the
        // calling test goes on with the condition unmet.
        ASSERT_LT(waited.elapsed(), 30000) << "never happened";
        // qWait runs the event loop while it waits. A plain sleep would keep the progress and the
        // end of a sending from reaching the window.
        QTest::qWait(2);
    }
}

// The text put in the field over what it held, as typing it does (QTest types no Polish letters).
void TypeInto(QLineEdit* edit, const QString& text) {
    // insert() replaces the selected text, so selecting everything first drops a default such as
    // the port 465.
    edit->selectAll();
    edit->insert(text);
}

// The window tests with the sending window's choices kept in a settings file of their own, and
// the reports sent through a fake.
class TSendWindowTest : public TWindowsTest {
protected:
    // Both are set on the fixture's form before a test opens a window. std::ref makes the form
    // call this very Fake; with a copy, the tests would see nothing in Given, and what they set in
    // Refused or Gated would have no effect.
    TSendWindowTest() {
        Form.KeepChoicesIn(&Store);
        Form.SendThrough(std::ref(Fake));
    }
    // Store is a member of this class and is destroyed before the form in the base class, so the
    // form must let go of it first.
    ~TSendWindowTest() override { Form.KeepChoicesIn(nullptr); }

    // The form filled in through the window's fields, as the organiser does.
    static void FillIn(TSendWindow& window) {
        TypeInto(window.serverEdit, QStringLiteral("poczta.example.org"));
        TypeInto(window.portEdit, QStringLiteral("587"));
        TypeInto(window.userEdit, QStringLiteral("q1aa"));
        TypeInto(window.passwordEdit, QStringLiteral("tajne-hasło"));
        TypeInto(window.senderEdit, QStringLiteral("zawody@example.org"));
    }

    // The order of these members matters: the folder gives the file its path, the file opens the
    // settings, and the store works on the settings. C++ builds members in the order of
    // declaration.
    TTempFolder Config;
    QString File = QString::fromStdString((Config / "zestawnik.ini").string());
    QSettings Settings{File, QSettings::IniFormat};
    TQtSettingsStore Store{Settings};
    TFakeSending Fake;
};

} // namespace

TEST_F(TSendWindowTest, TheCompletionBoxOffersSendingOnlyWithReportsToSend) {
    std::vector<TMailing> asked;
    // Notes the mailing instead of opening a window, to show that the box hands over the one from
    // its own notice.
    const auto send = [&](const TMailing& mailing) { asked.push_back(mailing); };

    ShowNotice(Main.get(), Completion(std::nullopt), send);
    ShowNotice(Main.get(), Completion(TestMailing()), send);

    ASSERT_EQ(Boxes.size(), 2U);
    // Both calls pass the same callback, so it is the mailing in the notice that decides whether
    // sending is offered.
    EXPECT_FALSE(Boxes[0].Send);
    ASSERT_TRUE(Boxes[1].Send);
    Boxes[1].Send();
    EXPECT_EQ(asked, std::vector<TMailing>{TestMailing()});
}

TEST_F(TSendWindowTest, AfterARunWithTheCheckTheBoxOpensTheSendingWindowForItsReports) {
    // This log gives an e-mail address and the next one gives none. Two reports are written, but
    // only one can be sent, hence "0 z 1" in the window.
    Disk.Write("q1aa.log", "START-OF-LOG: 2.0\r\nCALLSIGN: Q1AA\r\nE-MAIL: q1aa@example.org\r\n"
                           "QSO: 3500 CW 2026-12-05 1200 Q1AA 599 001 Q9ZZ 599 001\r\n");
    Disk.Write("q9zz.log", "START-OF-LOG: 2.0\r\nCALLSIGN: Q9ZZ\r\n"
                           "QSO: 3500 CW 2026-12-05 1201 Q9ZZ 599 001 Q1AA 599 001\r\n");
    Form.SetFolder(Disk.Path());
    Main->qsoCheckBox->click();

    StartAndWait();

    ASSERT_EQ(Boxes.size(), 1U);
    ASSERT_TRUE(Boxes[0].Send);
    Boxes[0].Send();
    const auto* window = Main->findChild<TSendWindow*>();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->progressLabel->text(), QStringLiteral("Wysłano 0 z 1"));
    // Closes the window, which belongs to the main one, before the test ends.
    window->cancelButton->click();
}

TEST_F(TSendWindowTest, WyslijRaportyOfTheRealBoxOpensTheSendingWindowModalOverTheMainOne) {
    ReplaceMessageBox(nullptr);
    bool seen = false;
    WhenABoxShows([&](QMessageBox& box) {
        seen = true;
        QAbstractButton* send = nullptr;
        for (QAbstractButton* button : box.findChildren<QAbstractButton*>()) {
            if (button->text() == QStringLiteral("Wyślij raporty…")) {
                send = button;
            }
        }
        ASSERT_NE(send, nullptr);
        // Enter must only close the box: sending takes a deliberate click.
        EXPECT_EQ(box.defaultButton(), box.button(QMessageBox::Ok));
        send->click();
    });
    // Filled in by the callback below, so null afterwards means that the button didn't lead to the
    // sending.
    TSendWindow* window = nullptr;

    ShowNotice(Main.get(), Completion(TestMailing()),
               [&](const TMailing& mailing) { window = Main->OpenSending(mailing); });

    EXPECT_TRUE(seen);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->parentWidget(), Main.get());
    // Modal for its parent window only, so the main window can't be used to start another run
    // while this one is open.
    EXPECT_EQ(window->windowModality(), Qt::WindowModal);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Wysyłanie raportów"));
    EXPECT_EQ(window->size(), QSize(SendWindowWidth, SendWindowHeight));
    for (const TControlRow& row : SendWindowControls) {
        SCOPED_TRACE(std::string(row.Role));
        const auto* control = window->findChild<QWidget*>(QString::fromUtf8(row.Role));
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->geometry(),
                  QRect(row.Place.Left, row.Place.Top, row.Place.Width, row.Place.Height));
        // An empty text in the table marks a label whose words are set elsewhere, such as a count,
        // so it isn't compared here.
        if (const auto* label = qobject_cast<const QLabel*>(control); label && !row.Text.empty()) {
            EXPECT_EQ(label->text(), QString::fromUtf8(row.Text));
        }
    }
    EXPECT_EQ(window->passwordEdit->echoMode(), QLineEdit::Password);
    EXPECT_EQ(window->serverEdit->echoMode(), QLineEdit::Normal);
    EXPECT_EQ(window->portEdit->text(), QStringLiteral("465"));
    EXPECT_EQ(window->rateEdit->text(), QStringLiteral("30"));
    EXPECT_EQ(window->authorityEdit->text(), QString());
    EXPECT_EQ(window->resendBox->text(), QStringLiteral("Wyślij ponownie niepewne i zmienione"));
    EXPECT_FALSE(window->resendBox->isChecked());
    EXPECT_EQ(window->dryRunBox->text(),
              QStringLiteral("Tylko zapisz wiadomości (.eml) w katalogu „do wysłania”"));
    EXPECT_FALSE(window->dryRunBox->isChecked());
    EXPECT_EQ(window->progressLabel->text(), QStringLiteral("Wysłano 0 z 3"));
    EXPECT_EQ(window->sendButton->text(), QStringLiteral("Wyślij"));
    EXPECT_EQ(window->cancelButton->text(), QStringLiteral("Anuluj"));
    window->cancelButton->click();
    // The window is deleted with deleteLater(), which takes effect only when this event is
    // handled. Without this line the window would still be found below.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Main->findChild<TSendWindow*>(), nullptr);
}

TEST_F(TSendWindowTest, WyslijSendsWhatIsTypedShowsTheProgressAndAnulujStopsBetweenTwoMessages) {
    // Every message now waits until the test lets it through, so the test can stop the sending at
    // a known point.
    Fake.Gated = true;
    // QPointer becomes null when the window is deleted. The test relies on that twice: the window
    // must survive the first "Anuluj" and be gone after the second.
    QPointer<TSendWindow> window = Main->OpenSending(TestMailing());
    FillIn(*window);

    window->sendButton->click();
    EXPECT_TRUE(window->Form().Sending());
    EXPECT_FALSE(window->sendButton->isEnabled());
    EXPECT_FALSE(window->passwordEdit->isEnabled());
    // Lets one message out of three through; the second then waits at the gate.
    Fake.Let(1);
    WaitUntil([&] { return window->progressLabel->text() == QStringLiteral("Wysłano 1 z 3"); });
    EXPECT_EQ(window->progressBar->maximum(), 3);
    EXPECT_EQ(window->progressBar->value(), 1);
    // Asked while the second message waits: the window stays, and says what was sent.
    window->cancelButton->click();
    // Stopping isn't immediate: the window learns of it through the event loop, and the box is the
    // sign that the sending has ended.
    WaitUntil([&] { return !Boxes.empty(); });

    ASSERT_FALSE(window.isNull());
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->sendButton->isEnabled());
    EXPECT_EQ(window->progressLabel->text(), QStringLiteral("Wysłano 1 z 3"));
    EXPECT_EQ(Boxes[0].Title, "Wysyłanie raportów");
    EXPECT_EQ(Boxes[0].Icon, TBoxIcon::Information);
    // One entry for each sending, not for each message.
    ASSERT_EQ(Fake.Given.size(), 1U);
    // Server and port come from two fields and reach the sending as one address.
    EXPECT_EQ(Fake.Given[0].Server.Url, "smtp://poczta.example.org:587");
    EXPECT_EQ(Fake.Given[0].Server.User, "q1aa");
    EXPECT_EQ(Fake.Given[0].Server.Password, "tajne-hasło");
    EXPECT_EQ(Fake.Given[0].Sender, "zawody@example.org");
    EXPECT_FALSE(Fake.Given[0].Resend);
    EXPECT_FALSE(Fake.Given[0].DryRun);
    // The rate field was left alone, so this is its default.
    EXPECT_EQ(Fake.Given[0].PerMinute, 30);

    // Kept in the settings file, all but the password; the next window starts with them.
    window->cancelButton->click();
    // With nothing being sent any more, the click above closes the window, and this carries out
    // its deferred deletion.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
    QFile kept(File);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    const QByteArray bytes = kept.readAll();
    EXPECT_TRUE(bytes.contains("poczta.example.org")) << bytes.toStdString();
    // Only the plain ASCII start of the password is looked for: QSettings may write the letter ł
    // in an INI file as an escape, and a search for the whole word would then miss it.
    EXPECT_FALSE(bytes.contains("tajne")) << bytes.toStdString();
    TSendWindow* again = Main->OpenSending(TestMailing());
    EXPECT_EQ(again->serverEdit->text(), QStringLiteral("poczta.example.org"));
    EXPECT_EQ(again->portEdit->text(), QStringLiteral("587"));
    EXPECT_EQ(again->userEdit->text(), QStringLiteral("q1aa"));
    EXPECT_EQ(again->senderEdit->text(), QStringLiteral("zawody@example.org"));
    EXPECT_EQ(again->passwordEdit->text(), QString());
    again->close();
}

TEST_F(TSendWindowTest, TabGoesThroughTheFieldsAndBoxesAndTheirValuesGoToTheSending) {
    TSendWindow* window = Main->OpenSending(TestMailing());
    // Without an active window there is no focus widget, and the loop below uses it straight away.
    QApplication::setActiveWindow(window);
    window->serverEdit->setFocus();
    const std::vector<std::string> expected = {
        "serverEdit",    "portEdit",  "userEdit",  "passwordEdit", "senderEdit",   "rateEdit",
        "authorityEdit", "resendBox", "dryRunBox", "sendButton",   "cancelButton", "serverEdit"};
    std::vector<std::string> order;
    for (std::size_t step = 0; step < expected.size(); ++step) {
        order.push_back(QApplication::focusWidget()->objectName().toStdString());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    EXPECT_EQ(order, expected);

    // Writing the messages only: the server left empty.
    TypeInto(window->senderEdit, QStringLiteral("zawody@example.org"));
    // Zero is a value of its own and must arrive as 0, not turn into the default of 30.
    TypeInto(window->rateEdit, QStringLiteral("0"));
    // A space and a Polish letter, to check that the text becomes a path without losing either.
    TypeInto(window->authorityEdit, QStringLiteral("/etc/klub/ca zawodów.pem"));
    window->resendBox->click();
    window->dryRunBox->click();
    window->sendButton->click();
    WaitUntil([&] { return !Boxes.empty(); });

    EXPECT_EQ(Boxes[0].Icon, TBoxIcon::Information) << Boxes[0].Text;
    ASSERT_EQ(Fake.Given.size(), 1U);
    EXPECT_TRUE(Fake.Given[0].Resend);
    EXPECT_TRUE(Fake.Given[0].DryRun);
    EXPECT_EQ(Fake.Given[0].PerMinute, 0);
    EXPECT_EQ(Fake.Given[0].Server.ExtraAuthority, PathFromUtf8("/etc/klub/ca zawodów.pem"));
    // With no server typed, the default port alone must not produce an address.
    EXPECT_EQ(Fake.Given[0].Server.Url, "");
    window->close();
}

TEST_F(TSendWindowTest, AMissingFieldAndARefusedMessageAreShownInPolish) {
    // The fake turns down mail to this address with the given answer, which must appear word for
    // word in the box.
    Fake.Refused["q3cc@example.org"] = "550 5.1.1 Mailbox unavailable";
    TSendWindow* window = Main->OpenSending(TestMailing());

    // Nothing is filled in yet. The error is shown during the click itself, so no waiting is
    // needed, and the sending isn't started.
    window->sendButton->click();
    ASSERT_EQ(Boxes.size(), 1U);
    EXPECT_EQ(Boxes[0].Icon, TBoxIcon::Error);
    EXPECT_EQ(Boxes[0].Text, "Podaj serwer poczty, przez który pójdą raporty.");
    EXPECT_TRUE(Fake.Given.empty());

    FillIn(*window);
    window->sendButton->click();
    WaitUntil([&] { return Boxes.size() == 2; });
    EXPECT_EQ(Boxes[1].Icon, TBoxIcon::Error);
    EXPECT_NE(Boxes[1].Text.find("Serwer odrzucił wiadomość do q3cc@example.org: 550 5.1.1 "
                                 "Mailbox unavailable"),
              std::string::npos)
        << Boxes[1].Text;
    // The refused message counts as dealt with: the sending went on to the end, and the refusal is
    // told by the box alone.
    EXPECT_EQ(window->progressLabel->text(), QStringLiteral("Wysłano 3 z 3"));
    window->close();
}
