// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <functional>

class QWidget;
struct TMailing;
struct TNotice;

enum class TBoxIcon { Error, Information };

// What a message box shows. OK is its default button.
struct TBox {
    TBoxIcon Icon = TBoxIcon::Information;
    QString Title{};
    QString Text{};
    // The detailed text, which the user opens with the box's own button; none when empty.
    QString Details{};
    // When set, a button "Otwórz listę" closes the box and opens this file with the desktop's
    // program for it; where there is none, an error box names the file.
    QString FileToOpen{};
    // When set, a button "Otwórz folder" closes the box and opens this folder with the desktop's
    // file manager.
    QString FolderToOpen{};
    // When set, a button "Wyślij raporty…" closes the box and calls it.
    std::function<void()> Send{};
};

// Shows the box modally and waits for it; Esc closes it as OK does.
void ShowMessageBox(QWidget* parent, const TBox& box);

// Shows a box with the icon, the title, the text and one OK button, and waits for it.
void ShowMessageBox(QWidget* parent, TBoxIcon icon, const QString& title, const QString& text);

// Shows the model's notice in a box and waits for it, with as many lines of its details as the
// screen's work area has room for; when it has reports to send, "Wyślij raporty…" gives them to
// send.
void ShowNotice(QWidget* parent, const TNotice& notice,
                const std::function<void(const TMailing&)>& send = {});

using TMessageBoxFunction = std::function<void(QWidget* parent, const TBox& box)>;

// Makes ShowMessageBox call the function instead of showing a box (tests record what would be
// shown); an empty function brings the real box back. Returns the function it replaces.
TMessageBoxFunction ReplaceMessageBox(TMessageBoxFunction function);
