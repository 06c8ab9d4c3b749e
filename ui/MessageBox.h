#pragma once

#include <functional>

class QString;
class QWidget;

enum class TBoxIcon { Error, Information };

// Shows a modal box with the icon, the title, the text and one OK button, and waits for it.
void ShowMessageBox(QWidget* parent, TBoxIcon icon, const QString& title, const QString& text);

using TMessageBoxFunction =
    std::function<void(QWidget* parent, TBoxIcon icon, const QString& title, const QString& text)>;

// Makes ShowMessageBox call the function instead of showing a box (tests record what would be
// shown); an empty function brings the real box back. Returns the function it replaces.
TMessageBoxFunction ReplaceMessageBox(TMessageBoxFunction function);
