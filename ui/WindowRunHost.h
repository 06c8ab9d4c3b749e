// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "FolderRunHost.h"

#include <string>

class TForm1;

// The window's side of a run: the folder shown in the main window's "Katalog źródłowy" and the
// options of its check boxes as they stand when the host is made, its progress bar and message
// boxes.
class TWindowRunHost : public TFolderRunHost {
public:
    explicit TWindowRunHost(TForm1& form);

    std::string FolderFieldText() override;

    void AlignProgressBarToBottom() override;
    void SetProgressMin(std::size_t value) override;
    void SetProgressMax(std::size_t value) override;
    void ShowProgressBar() override;
    void SetProgressPosition(std::size_t value) override;
    void HideProgressBar() override;

    void ShowErrorDialog(const std::string& text) override;
    void ShowCompletion(const TRunSummary& summary) override;

private:
    TForm1& Form;
    std::size_t Maximum = 0;
    long long ShownStep = -1; // the last position drawn, in pixels of the bar
};
