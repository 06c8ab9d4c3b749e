// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QSettings;
class TForm1;

// The main window's choices kept from one start of the program to the next: the source folder
// and the boxes of "Zawartość listy". The start-up reads them once and hands this object to the
// window, which writes through it; a window without one keeps nothing.
class TWindowSettings {
public:
    explicit TWindowSettings(QSettings& store) : Store(store) {}

    // Puts the kept choices on the window; a choice never kept, or a folder that no longer
    // exists, leaves the window as it was made.
    void Restore(TForm1& form) const;
    void Save(const TForm1& form);

private:
    QSettings& Store;
};
