// SPDX-License-Identifier: GPL-3.0-or-later

// zestawnik-bench-window: times the window's "Start" against the command line's run of the same
// folder, to show what the window's progress bar and message boxes add to a run.

#include "CliProgress.h"
#include "CompletionReport.h"
#include "EveryColumn.h"
#include "ListFileName.h"
#include "MainForm.h"
#include "MainWindow.h"
#include "MessageBox.h"
#include "RunList.h"
#include "Timing.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: zestawnik-bench-window FOLDER [REPEATS]\n"
                             "FOLDER: a folder of logs, e.g. one kept by zestawnik-bench --keep\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    const int repeats = argc > 2 ? std::max(1, std::atoi(argv[2])) : 7;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    ReplaceMessageBox([](QWidget*, const TBox&) {});

    TMainForm form;
    TMainWindow window(form);
    window.show();
    for (QCheckBox* box : {window.qsoCountBox, window.pointsBox, window.emailBox,
                           window.operatorsBox, window.nameBox, window.addressBox}) {
        box->setChecked(true);
    }
    form.SetFolder(folder);
    // The command line's completion message would only add noise to the figures.
    std::FILE* quiet = std::fopen("/dev/null", "w");
    std::FILE* messages = quiet != nullptr ? quiet : stderr;
    const TRunRequest request{
        .Folder = folder, .Options = EveryColumn(), .DateText = TodayShortDate()};
    const auto cliRun = [&] {
        TCliProgress progress(messages);
        PrintCompletion(messages, RunList(request, progress));
    };

    // The run goes on a thread of its own: timed until the window has finished it.
    const auto runInTheWindow = [&] {
        window.startButton->click();
        while (form.Running()) {
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
    };

    // One of each first, to warm the cache, the list file's place and the allocator.
    runInTheWindow();
    cliRun();
    const std::vector<double> medians = MedianSeconds(repeats, {runInTheWindow, cliRun});
    const double windowRun = medians[0];
    const double commandLineRun = medians[1];
    std::printf("window run %.1f ms, command-line run %.1f ms, ratio %.2fx (median of %d)\n",
                windowRun * 1e3, commandLineRun * 1e3, windowRun / commandLineRun, repeats);
    return 0;
}
