#pragma once

#include "RunList.h"

#include <string>
#include <vector>

class TForm1;

// The window's side of a run: the folder shown in the main window's "Katalog źródłowy", listed
// afresh when the run asks, the options of its check boxes, its progress bar and message boxes.
class TWindowRunHost : public TRunHost {
public:
    explicit TWindowRunHost(TForm1& form) : Form(form) {}

    std::string FolderFieldText() override;
    TListOptions ListOptions() override;
    std::string SourceFolder() override;

    void RereadFileList() override;
    std::size_t FileCount() override { return Files.size(); }
    std::string FileName(std::size_t index) override { return Files[index]; }

    void AlignProgressBarToBottom() override;
    void SetProgressMin(std::size_t value) override;
    void SetProgressMax(std::size_t value) override;
    void ShowProgressBar() override;
    void SetProgressPosition(std::size_t value) override;
    void HideProgressBar() override;

    void ShowErrorDialog(const std::string& text) override;
    void ShowInformation(const std::string& title, const std::string& text) override;

    std::string TodayDateText() override;

private:
    TForm1& Form;
    std::vector<std::string> Files;
    std::size_t Maximum = 0;
    long long ShownStep = -1; // the last position drawn, in pixels of the bar
};
