// SPDX-License-Identifier: GPL-3.0-or-later

#include "MessageBox.h"

#include "Notice.h"
#include "UiPlatform.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFontMetrics>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QUrl>

#include <algorithm>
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

// Opens the file or folder with the desktop's program for it; where there is none (no xdg-open),
// Qt only writes a line in English to standard error, so an error box names it.
void OpenWithTheDesktop(QWidget* parent, const QString& path, const QString& failure) {
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path))) {
        ShowMessageBox(parent, TBoxIcon::Error, QApplication::applicationDisplayName(),
                       failure.arg(path));
    }
}

// How many lines of details the box may show: a line of the details' font for each line of the
// screen's work area, less those the box's frame, text and buttons take.
std::size_t DetailLinesFitting(const QWidget* parent, const QString& text) {
    const QScreen* screen = parent != nullptr ? parent->screen() : QApplication::primaryScreen();
    if (screen == nullptr) {
        return 0;
    }
    const int lineHeight = std::max(QFontMetrics(QApplication::font("QTextEdit")).lineSpacing(), 1);
    const int taken = static_cast<int>(text.count(QLatin1Char('\n'))) + 1 + 12;
    return static_cast<std::size_t>(
        std::max(screen->availableGeometry().height() / lineHeight - taken, 3));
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
    const QPushButton* openList = nullptr;
    if (!shown.FileToOpen.isEmpty()) {
        openList = box.addButton(QStringLiteral("Otwórz listę"), QMessageBox::ActionRole);
    }
    const QPushButton* openFolder = nullptr;
    if (!shown.FolderToOpen.isEmpty()) {
        openFolder = box.addButton(QStringLiteral("Otwórz folder"), QMessageBox::ActionRole);
    }
    const QPushButton* send = nullptr;
    if (shown.Send) {
        send = box.addButton(QStringLiteral("Wyślij raporty…"), QMessageBox::ActionRole);
    }
    // A button added to the box would otherwise take the default from OK, and leave Esc closing
    // nothing.
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Ok);
    box.exec();
    if (openList != nullptr && box.clickedButton() == openList) {
        OpenWithTheDesktop(parent, shown.FileToOpen,
                           QStringLiteral("Nie można otworzyć pliku %1: system nie podał "
                                          "programu, który go otwiera. Lista jest zapisana; "
                                          "otworzy ją każdy edytor tekstu."));
    } else if (openFolder != nullptr && box.clickedButton() == openFolder) {
        OpenWithTheDesktop(parent, shown.FolderToOpen,
                           QStringLiteral("Nie można otworzyć katalogu %1: system nie podał "
                                          "programu, który go otwiera."));
    } else if (send != nullptr && box.clickedButton() == send) {
        shown.Send();
    }
}

void ShowMessageBox(QWidget* parent, TBoxIcon icon, const QString& title, const QString& text) {
    ShowMessageBox(parent, TBox{.Icon = icon, .Title = title, .Text = text});
}

void ShowNotice(QWidget* parent, const TNotice& notice,
                const std::function<void(const TMailing&)>& send) {
    std::function<void()> sending;
    if (notice.Mailing && send) {
        sending = [send, mailing = *notice.Mailing] { send(mailing); };
    }
    ShowMessageBox(
        parent,
        TBox{.Icon = notice.Kind == TNoticeKind::Error ? TBoxIcon::Error : TBoxIcon::Information,
             .Title = QString::fromStdString(notice.Title),
             .Text = QString::fromStdString(notice.Text),
             .Details = QString::fromStdString(DetailsShown(
                 notice, DetailLinesFitting(parent, QString::fromStdString(notice.Text)))),
             .FileToOpen = notice.FileToOpen.empty() ? QString() : PathText(notice.FileToOpen),
             .FolderToOpen =
                 notice.FolderToOpen.empty() ? QString() : PathText(notice.FolderToOpen),
             .Send = std::move(sending)});
}

// Handing back the old function lets a caller restore it later with a second call.
TMessageBoxFunction ReplaceMessageBox(TMessageBoxFunction function) {
    return std::exchange(Replacement(), std::move(function));
}
