// SPDX-License-Identifier: GPL-3.0-or-later

#include "WindowRunHost.h"

#include "CompletionMessage.h"
#include "MessageBox.h"
#include "RemarkLine.h"
#include "UiPlatform.h"
#include "Unit1.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QRadioButton>

#include <algorithm>
#include <climits>

namespace {

// Connects a run to the main window: the options are read from the form once, at construction, and
// progress, errors and the final summary are shown on it. The progress calls share the maximum and
// the last drawn step, so the maximum has to be set before positions are reported. Showing the bar
// forgets the last step, which lets the next position be drawn. Counts are capped at INT_MAX
// because the bar takes int.
int ClampedToInt(std::size_t value) {
    return static_cast<int>(std::min<std::size_t>(value, INT_MAX));
}

TListOptions OptionsOf(const TForm1& form) {
    TListOptions options;
    options.Category = form.CheckBox1->isChecked();
    // Only RadioButton1 is asked; while it is unchecked the mode is cmFirstLetter.
    options.CategoryMode = form.RadioButton1->isChecked() ? cmWhole : cmFirstLetter;
    options.QsoCount = form.CheckBox10->isChecked();
    options.Points = form.CheckBox7->isChecked();
    options.Email = form.CheckBox2->isChecked();
    options.Operators = form.CheckBox3->isChecked();
    options.Name = form.CheckBox4->isChecked();
    options.Address = form.CheckBox5->isChecked();
    options.AddressAsWhole = form.CheckBox8->isChecked();
    options.Cabrillo3 = form.CheckBox12->isChecked();
    options.Utf8 = form.CheckBox14->isChecked();
    return options;
}

} // namespace

// The base is built before the member Form is bound, so its arguments have to come from the
// parameter.
TWindowRunHost::TWindowRunHost(TForm1& form)
    : TFolderRunHost(form.SourceFolder(), OptionsOf(form)), Form(form) {}

// Reads the field at each call, unlike the folder, which is taken from the form at construction.
std::string TWindowRunHost::FolderFieldText() {
    return Form.Edit1->text().toStdString();
}

void TWindowRunHost::AlignProgressBarToBottom() {
    const int height = Form.ProgressBar1->height();
    // Worked out from the form's present size, so it has to be called again if the form is
    // resized.
    Form.ProgressBar1->setGeometry(0, Form.height() - height, Form.width(), height);
}

void TWindowRunHost::SetProgressMin(std::size_t value) {
    Form.ProgressBar1->setMinimum(ClampedToInt(value));
}

void TWindowRunHost::SetProgressMax(std::size_t value) {
    // Kept uncapped, so that the share of work done stays right for counts beyond INT_MAX.
    Maximum = value;
    Form.ProgressBar1->setMaximum(ClampedToInt(value));
}

void TWindowRunHost::ShowProgressBar() {
    // No computed step is negative, so the first position is drawn even when it is 0.
    ShownStep = -1;
    Form.ProgressBar1->show();
}

void TWindowRunHost::SetProgressPosition(std::size_t value) {
    // The bar repaints at once on every new value; drawing only when the filled part grows by a
    // pixel keeps a run over thousands of logs from waiting on it.
    const auto pixels = static_cast<long long>(std::max(Form.ProgressBar1->width(), 1));
    // With a maximum of 1024 and a bar 256 pixels wide, values 0 to 3 give step 0 and value 4
    // gives step 1, so the bar is set once for every four values. A maximum of 0 gives step 0
    // instead of a division by zero.
    const long long step = Maximum == 0 ? 0
                                        : static_cast<long long>(static_cast<double>(value) /
                                                                 static_cast<double>(Maximum) *
                                                                 static_cast<double>(pixels));
    if (step == ShownStep) {
        return;
    }
    ShownStep = step;
    Form.ProgressBar1->setValue(ClampedToInt(value));
}

void TWindowRunHost::HideProgressBar() {
    Form.ProgressBar1->hide();
}

void TWindowRunHost::ShowErrorDialog(const std::string& text) {
    ShowMessageBox(&Form, TBoxIcon::Error, QStringLiteral("Error"), QString::fromStdString(text));
}

void TWindowRunHost::ShowCompletion(const TRunSummary& summary) {
    const std::string message = CompletionMessage(
        summary, {.RemarkCount = true, .Cabrillo3Action = "Zaznacz „Cabrillo 3”"});
    std::string report;
    for (const TRemark& remark : summary.Remarks) {
        // The line break goes before each remark but the first, so the report has no empty last
        // line, and without remarks it stays empty.
        if (!report.empty()) {
            report += '\n';
        }
        report += RemarkLine(remark);
    }
    ShowMessageBox(
        &Form,
        TBox{.Icon = TBoxIcon::Information,
             .Title = QStringLiteral("Komunikat"),
             .Text = QString::fromStdString(message),
             .Details = QString::fromStdString(report),
             .FileToOpen = summary.ListPath.empty() ? QString() : PathText(summary.ListPath)});
}
