// SPDX-License-Identifier: GPL-3.0-or-later

#include "MessageBox.h"

#include "Notice.h"
#include "UiPlatform.h"

#include <QApplication>
#include <QDesktopServices>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>

#include <utility>

namespace {

// Turns a box description or a model notice into one modal Qt message box. ShowNotice and the
// four-argument ShowMessageBox only fill a TBox and pass it to the two-argument one, which calls
// the function kept here when it is set and otherwise builds the Qt box. That function is a static
// made on first use, and it is read and exchanged without a lock.
TMessageBoxFunction& Replacement() {
    static TMessageBoxFunction function;
    return function;
}

} // namespace

void ShowMessageBox(QWidget* parent, const TBox& shown) {
    if (Replacement()) {
        Replacement()(parent, shown);
        return;
    }
    QMessageBox box(shown.Icon == TBoxIcon::Error ? QMessageBox::Critical
                                                  : QMessageBox::Information,
                    shown.Title, shown.Text, QMessageBox::Ok, parent);
    box.setDetailedText(shown.Details);
    // Stays null when there is no file to open, and the test after exec then returns; OK, or
    // closing the box, ends there too.
    const QPushButton* open = nullptr;
    if (!shown.FileToOpen.isEmpty()) {
        open = box.addButton(QStringLiteral("Otwórz listę"), QMessageBox::ActionRole);
    }
    // A button added to the box would otherwise take the default from OK.
    box.setDefaultButton(QMessageBox::Ok);
    box.exec();
    if (open == nullptr || box.clickedButton() != open) {
        return;
    }
    // Where the desktop has no program for the file (no xdg-open), Qt only writes a line in
    // English to standard error.
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(shown.FileToOpen))) {
        // This TBox has no FileToOpen, so the nested call adds no open button and cannot come back
        // here.
        ShowMessageBox(parent, TBoxIcon::Error, QApplication::applicationDisplayName(),
                       QStringLiteral("Nie można otworzyć pliku %1: system nie podał programu, "
                                      "który go otwiera. Lista jest zapisana; otworzy ją każdy "
                                      "edytor tekstu.")
                           .arg(shown.FileToOpen));
    }
}

void ShowMessageBox(QWidget* parent, TBoxIcon icon, const QString& title, const QString& text) {
    ShowMessageBox(parent, TBox{.Icon = icon, .Title = title, .Text = text});
}

void ShowNotice(QWidget* parent, const TNotice& notice) {
    ShowMessageBox(
        parent,
        TBox{.Icon = notice.Kind == TNoticeKind::Error ? TBoxIcon::Error : TBoxIcon::Information,
             .Title = QString::fromStdString(notice.Title),
             .Text = QString::fromStdString(notice.Text),
             .Details = QString::fromStdString(notice.Details),
             .FileToOpen = notice.FileToOpen.empty() ? QString() : PathText(notice.FileToOpen)});
}

// Handing back the old function lets a caller restore it later with a second call.
TMessageBoxFunction ReplaceMessageBox(TMessageBoxFunction function) {
    return std::exchange(Replacement(), std::move(function));
}
