// SPDX-License-Identifier: GPL-3.0-or-later

#include "SendWindow.h"

#include "Controls.h"
#include "MessageBox.h"
#include "SendForm.h"
#include "SendWindowControls.h"
#include "WindowFont.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include <string>
#include <utility>

namespace {

// A stand-in for a missing family, as in the main window.
constexpr int LargestFallbackPixels = 11;

QString Text(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

} // namespace

TSendWindow::TSendWindow(std::unique_ptr<TSendForm> form, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), SendForm(std::move(form)) {
    setObjectName(QStringLiteral("sendWindow"));
    setWindowTitle(QStringLiteral("Wysyłanie raportów"));
    setWindowModality(Qt::WindowModal);
    // An accepted close deletes the window and the form it owns, so a pointer to it must not be
    // used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(SendWindowWidth, SendWindowHeight);
    // Links each focusable control to the one before it, so the tab order is the order of the
    // table's rows.
    QWidget* previous = nullptr;
    for (const TControlRow& row : SendWindowControls) {
        QWidget* control = MakeControl(row, this);
        if (TakesFocus(row.Kind)) {
            if (previous != nullptr) {
                QWidget::setTabOrder(previous, control);
            }
            previous = control;
        }
    }
    serverEdit = Control<QLineEdit>("serverEdit");
    portEdit = Control<QLineEdit>("portEdit");
    userEdit = Control<QLineEdit>("userEdit");
    passwordEdit = Control<QLineEdit>("passwordEdit");
    senderEdit = Control<QLineEdit>("senderEdit");
    rateEdit = Control<QLineEdit>("rateEdit");
    authorityEdit = Control<QLineEdit>("authorityEdit");
    resendBox = Control<QCheckBox>("resendBox");
    dryRunBox = Control<QCheckBox>("dryRunBox");
    sendButton = Control<QPushButton>("sendButton");
    cancelButton = Control<QPushButton>("cancelButton");
    progressBar = Control<QProgressBar>("progressBar");
    progressLabel = Control<QLabel>("progressLabel");
    progressBar->setTextVisible(false);
    sendButton->setDefault(true);

    // Neither the password nor the two check boxes are filled from the kept choices.
    const TKeptSending& kept = SendForm->Choices();
    serverEdit->setText(Text(kept.Server));
    portEdit->setText(Text(kept.Port));
    userEdit->setText(Text(kept.User));
    senderEdit->setText(Text(kept.Sender));
    rateEdit->setText(Text(kept.Rate));
    authorityEdit->setText(Text(kept.Authority));
    Draw();
    UseFont(*this, QStringLiteral("MS Sans Serif"), 8, LargestFallbackPixels);

    // Connected only after the fields are filled, because setText also emits textChanged and would
    // send the kept values straight back to the form.
    const auto forward = [this](QLineEdit* edit, void (TSendForm::*set)(const std::string&)) {
        connect(edit, &QLineEdit::textChanged, this,
                [this, set](const QString& text) { (*SendForm.*set)(text.toStdString()); });
    };
    forward(serverEdit, &TSendForm::SetServer);
    forward(portEdit, &TSendForm::SetPort);
    forward(userEdit, &TSendForm::SetUser);
    forward(passwordEdit, &TSendForm::SetPassword);
    forward(senderEdit, &TSendForm::SetSender);
    forward(rateEdit, &TSendForm::SetRate);
    forward(authorityEdit, &TSendForm::SetAuthority);
    connect(resendBox, &QCheckBox::toggled, this,
            [this](bool checked) { SendForm->SetResend(checked); });
    connect(dryRunBox, &QCheckBox::toggled, this,
            [this](bool checked) { SendForm->SetDryRun(checked); });
    connect(sendButton, &QPushButton::clicked, this, &TSendWindow::Send);
    connect(cancelButton, &QPushButton::clicked, this, &TSendWindow::close);
}

TSendWindow::~TSendWindow() = default;

void TSendWindow::Draw() {
    const bool sending = SendForm->Sending();
    // The casts give the list one element type, which the loop needs. cancelButton is left out on
    // purpose: it has to answer while a sending goes on.
    for (QWidget* control : {static_cast<QWidget*>(serverEdit), static_cast<QWidget*>(portEdit),
                             static_cast<QWidget*>(userEdit), static_cast<QWidget*>(passwordEdit),
                             static_cast<QWidget*>(senderEdit), static_cast<QWidget*>(rateEdit),
                             static_cast<QWidget*>(authorityEdit), static_cast<QWidget*>(resendBox),
                             static_cast<QWidget*>(dryRunBox), static_cast<QWidget*>(sendButton)}) {
        control->setEnabled(!sending);
    }
    // The range goes first, since setValue ignores a value outside the current one: with a range
    // of 0 to 10, a Done() of 25 out of 40 would be lost.
    progressBar->setRange(0, static_cast<int>(SendForm->Total()));
    progressBar->setValue(static_cast<int>(SendForm->Done()));
    progressLabel->setText(Text(SendForm->ProgressText()));
}

void TSendWindow::Send() {
    if (SendForm->Sending()) {
        return;
    }
    // Told on the sending's thread; the window's own thread draws it and finishes the sending.
    const auto progressed = [this] {
        // Draw reads the form's counts when it runs, not when it was queued, so calls that pile up
        // all show the latest state.
        QMetaObject::invokeMethod(
            this, [this] { Draw(); }, Qt::QueuedConnection);
    };
    const auto ended = [this] {
        QMetaObject::invokeMethod(
            this, [this] { SendingEnded(); }, Qt::QueuedConnection);
    };
    // A notice is shown and ends the call here; without one, the window is redrawn at once instead
    // of waiting for the first progress call.
    if (const auto notice = SendForm->Send(progressed, ended)) {
        ShowNotice(this, *notice);
        return;
    }
    Draw();
}

void TSendWindow::SendingEnded() {
    // Finish comes before Draw, so that the controls show the form's state after it. The box comes
    // last because ShowNotice waits until the user closes it, and the window behind it is up to
    // date by then.
    const TNotice notice = SendForm->Finish();
    Draw();
    ShowNotice(this, notice);
}

// The close box, cancelButton and Esc all come through here. While Cancel returns false the window
// stays alive, which the callbacks given to SendForm->Send rely on, as they hold a plain pointer
// to it.
void TSendWindow::closeEvent(QCloseEvent* event) {
    // During sending the window stays until its box of what was sent.
    if (!SendForm->Cancel()) {
        event->ignore();
        return;
    }
    event->accept();
}

// Esc calls reject, and QDialog's own version would hide the dialog without asking closeEvent.
// Going through close keeps that check. In turn, closeEvent must not call QDialog::closeEvent,
// which calls reject on a visible dialog and would lead back here.
void TSendWindow::reject() {
    close();
}
