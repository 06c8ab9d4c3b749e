// SPDX-License-Identifier: GPL-3.0-or-later

#include "Application.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// A message Qt gave while the application was being made.
struct THeldMessage {
    QtMsgType Type;
    std::string File;
    int Line;
    std::string Function;
    std::string Category;
    QString Text;
};

std::vector<THeldMessage> HeldMessages;

[[noreturn]] void EndWithoutDisplay() {
    std::fputs("zestawnik: nie można otworzyć okna, bo nie ma dostępu do ekranu.\n"
               "Listę bez okna zrobi polecenie zestawnik-cli, na przykład:\n"
               "  zestawnik-cli KATALOG\n"
               "(więcej: zestawnik-cli --help).\n",
               stderr);
    std::_Exit(1);
}

// Qt's only fatal message while the application is made is that no platform (no display) could
// be started; its warnings before that (the missing XDG_RUNTIME_DIR among them) only explain the
// failure in Qt's own words.
void HoldOrExit(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        EndWithoutDisplay();
    }
    HeldMessages.push_back({type, context.file != nullptr ? context.file : "", context.line,
                            context.function != nullptr ? context.function : "",
                            context.category != nullptr ? context.category : "", text});
}

} // namespace

std::unique_ptr<QApplication> MakeApplication(int& argc, char** argv) {
    const QtMessageHandler previous = qInstallMessageHandler(HoldOrExit);
    auto application = std::make_unique<QApplication>(argc, argv);
    // A platform that starts without a screen (a frame buffer that cannot be opened) is no
    // display either: the first window would abort.
    if (QGuiApplication::screens().isEmpty()) {
        EndWithoutDisplay();
    }
    qInstallMessageHandler(previous);
    // The display was reached: what Qt said meanwhile goes where it would have gone.
    for (const THeldMessage& message : HeldMessages) {
        const QMessageLogContext context(message.File.c_str(), message.Line,
                                         message.Function.c_str(), message.Category.c_str());
        qt_message_output(message.Type, context, message.Text);
    }
    HeldMessages.clear();
    InstallQtPolishTexts(*application);
    return application;
}

QTranslator* InstallQtPolishTexts(QCoreApplication& application) {
    auto* translator = new QTranslator(&application);
    if (!translator->load(QLocale(QLocale::Polish), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return nullptr;
    }
    QCoreApplication::installTranslator(translator);
    return translator;
}
