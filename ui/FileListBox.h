// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QListWidget>

#include <string>
#include <vector>

// The file list of one folder: the names it is given, in their order (the browser gives them as
// a run reads them). Grey text, no icons.
class TFileListBox : public QListWidget {
public:
    explicit TFileListBox(QWidget* parent);

    // Shows the names, as the engine lists them.
    void SetNames(const std::vector<std::string>& names);
};
