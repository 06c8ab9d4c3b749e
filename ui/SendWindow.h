// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDialog>

#include <memory>
#include <string_view>

class QCheckBox;
class QCloseEvent;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class TSendForm;

// The window "Wysyłanie raportów", modal over its parent: draws the sending form (the server, the
// port, the user, the hidden password, the sender's address, the messages a minute, the extra
// authority's file, the two boxes, "Wysłano N z M") and forwards what the user types and presses
// to it. While sending goes on the window is drawn and answers: "Anuluj" or the close box stop it
// between two messages, and the box of what was sent follows. It deletes itself once closed.
class TSendWindow : public QDialog {
public:
    TSendWindow(std::unique_ptr<TSendForm> form, QWidget* parent);
    ~TSendWindow() override;
    TSendWindow(const TSendWindow&) = delete;
    TSendWindow& operator=(const TSendWindow&) = delete;

    TSendForm& Form() const { return *SendForm; }

    QLineEdit* serverEdit;
    QLineEdit* portEdit;
    QLineEdit* userEdit;
    QLineEdit* passwordEdit;
    QLineEdit* senderEdit;
    QLineEdit* rateEdit;
    QLineEdit* authorityEdit;
    QCheckBox* resendBox;
    QCheckBox* dryRunBox;
    QPushButton* sendButton;
    QPushButton* cancelButton;
    QProgressBar* progressBar;
    QLabel* progressLabel;

protected:
    void closeEvent(QCloseEvent* event) override;
    // Esc goes where "Anuluj" goes.
    void reject() override;

private:
    template <typename TControl> TControl* Control(std::string_view role) const {
        return findChild<TControl*>(
            QString::fromLatin1(role.data(), static_cast<qsizetype>(role.size())));
    }
    void Draw();
    void Send();
    // On the window's thread once the sending has ended: the box of what it did.
    void SendingEnded();

    std::unique_ptr<TSendForm> SendForm;
};
