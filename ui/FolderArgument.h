// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QStringList>

class TForm1;
class TForm2;

// Opens the folder that the program's command line names (its folder names, ReadWindowCommandLine)
// in both windows, as "Wybierz" in the chooser would: "Katalog źródłowy" shows it and the chooser
// stands in it. A name that leads to no folder, or more than one name, gets the error box, and
// the windows stay as they are.
void OpenFolderArgument(TForm1& mainWindow, TForm2& chooser, const QStringList& folders);
