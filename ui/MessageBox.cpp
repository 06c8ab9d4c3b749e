#include "MessageBox.h"

#include <QMessageBox>

#include <utility>

namespace {

TMessageBoxFunction& Replacement() {
    static TMessageBoxFunction function;
    return function;
}

} // namespace

void ShowMessageBox(QWidget* parent, TBoxIcon icon, const QString& title, const QString& text) {
    if (Replacement()) {
        Replacement()(parent, icon, title, text);
        return;
    }
    QMessageBox box(icon == TBoxIcon::Error ? QMessageBox::Critical : QMessageBox::Information,
                    title, text, QMessageBox::Ok, parent);
    box.exec();
}

TMessageBoxFunction ReplaceMessageBox(TMessageBoxFunction function) {
    return std::exchange(Replacement(), std::move(function));
}
