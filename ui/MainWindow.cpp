// SPDX-License-Identifier: GPL-3.0-or-later

#include "MainWindow.h"

#include "BarProgress.h"
#include "Controls.h"
#include "FolderArgument.h"
#include "FolderBrowser.h"
#include "MainForm.h"
#include "MainWindowControls.h"
#include "MessageBox.h"
#include "SendWindow.h"
#include "UiPlatform.h"
#include "Version.h"
#include "WindowFont.h"
#include "WindowPlacement.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

namespace {

// A stand-in for a missing family is tried from the chooser's 11 px down, so that this window
// never reads larger than the chooser.
constexpr int LargestFallbackPixels = 11;

} // namespace

TMainWindow::TMainWindow(TMainForm& form, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      Form(form) {
    setObjectName(QStringLiteral("mainWindow"));
    setWindowTitle(QStringLiteral("Zestawnik"));
    setFixedSize(MainWindowWidth, MainWindowHeight);
    CentreOnPointerScreen(*this);
    // Windows paints this window in the active-border grey, a shade darker than a dialog's face.
    QPalette shade = palette();
    shade.setColor(QPalette::Window, shade.color(QPalette::Window).darker(108));
    setPalette(shade);
    setAutoFillBackground(true);
    setAcceptDrops(true);

    DrawControls();
    versionLabel->setText(QStringLiteral("Wersja %1 dla Qt").arg(ProgramVersion));
    QPalette navy = versionLabel->palette();
    navy.setColor(QPalette::WindowText, QColor(0, 0, 128));
    versionLabel->setPalette(navy);
    folderEdit->setReadOnly(true);
    callSignBox->setChecked(true);
    callSignBox->setEnabled(false);
    if (!Form.WorkbookAvailable()) {
        workbookBox->setEnabled(false);
        workbookBox->setToolTip(QStringLiteral("Ta wersja nie zapisuje arkuszy XLSX."));
    }
    progressBar->setRange(0, 100);
    // Without text the bar repaints only when its filled part grows.
    progressBar->setTextVisible(false);
    progressBar->setFormat(QString());
    progressBar->hide();
    Draw();

    // The version label and the window were laid out in these fonts: the label 9 px bold, the
    // window 8 px, smaller than the chooser's 11 px of the same family, and every control's size
    // is made for them.
    UseFont(*versionLabel, QStringLiteral("Arial"), 9, 9, true);
    UseFont(*this, QStringLiteral("MS Sans Serif"), 8, LargestFallbackPixels);
    startButton->setFocus();

    for (const TControlRow& row : MainWindowControls) {
        if (row.Option != nullptr) {
            connect(Control<QCheckBox>(row.Role), &QCheckBox::toggled, this,
                    [this, option = row.Option](bool on) { Form.SetOption(option, on); });
        }
    }
    connect(wholeCategoryButton, &QRadioButton::toggled, this,
            [this](bool on) { Form.SetWholeCategory(on); });
    connect(workbookBox, &QCheckBox::toggled, this, [this](bool on) { Form.SetWorkbook(on); });
    connect(qsoCheckBox, &QCheckBox::toggled, this, [this](bool on) { Form.SetCheck(on); });
    connect(chooseButton, &QPushButton::clicked, this, &TMainWindow::ShowChooser);
    connect(startButton, &QPushButton::clicked, this, &TMainWindow::Start);
    connect(endButton, &QPushButton::clicked, this, &TMainWindow::End);
    Form.Changed = [this] { Draw(); };
}

TMainWindow::~TMainWindow() {
    Form.AbandonRun();
    Form.Changed = nullptr;
}

void TMainWindow::SetChooser(QWidget* chooser, TFolderBrowser* browser) {
    Chooser = chooser;
    Browser = browser;
}

TSendWindow* TMainWindow::OpenSending(const TMailing& mailing) {
    auto* window = new TSendWindow(Form.SendForm(mailing), this);
    window->show();
    return window;
}

void TMainWindow::DrawControls() {
    // A group is made before the boxes in it; the rest in the table's order, which is the tab
    // order.
    const auto make = [this](const auto& self, const TControlRow& row) -> QWidget* {
        if (QWidget* control = Control<QWidget>(row.Role)) {
            return control;
        }
        QWidget* parent = row.Parent.empty() ? this : self(self, MainWindowControl(row.Parent));
        return MakeControl(row, parent);
    };
    QWidget* previous = nullptr;
    for (const TControlRow& row : MainWindowControls) {
        QWidget* control = make(make, row);
        if (TakesFocus(row.Kind)) {
            if (previous != nullptr) {
                QWidget::setTabOrder(previous, control);
            }
            previous = control;
        }
    }
    folderLabel = Control<QLabel>("folderLabel");
    versionLabel = Control<QLabel>("versionLabel");
    folderEdit = Control<QLineEdit>("folderEdit");
    chooseButton = Control<QPushButton>("chooseButton");
    contentsGroup = Control<QGroupBox>("contentsGroup");
    callSignBox = Control<QCheckBox>("callSignBox");
    categoryBox = Control<QCheckBox>("categoryBox");
    categoryGroup = Control<QGroupBox>("categoryGroup");
    wholeCategoryButton = Control<QRadioButton>("wholeCategoryButton");
    firstLetterButton = Control<QRadioButton>("firstLetterButton");
    qsoCountBox = Control<QCheckBox>("qsoCountBox");
    pointsBox = Control<QCheckBox>("pointsBox");
    emailBox = Control<QCheckBox>("emailBox");
    operatorsBox = Control<QCheckBox>("operatorsBox");
    nameBox = Control<QCheckBox>("nameBox");
    addressBox = Control<QCheckBox>("addressBox");
    addressAsWholeBox = Control<QCheckBox>("addressAsWholeBox");
    cabrillo3Box = Control<QCheckBox>("cabrillo3Box");
    workbookBox = Control<QCheckBox>("workbookBox");
    utf8Box = Control<QCheckBox>("utf8Box");
    qsoCheckBox = Control<QCheckBox>("qsoCheckBox");
    startButton = Control<QPushButton>("startButton");
    endButton = Control<QPushButton>("endButton");
    progressBar = Control<QProgressBar>("progressBar");
}

void TMainWindow::Draw() {
    const QString folder = PathText(Form.Folder());
    if (folderEdit->text() != folder) {
        folderEdit->setText(folder);
    }
    for (const TControlRow& row : MainWindowControls) {
        if (row.Option != nullptr) {
            Control<QCheckBox>(row.Role)->setChecked(Form.Options().*row.Option);
        }
    }
    (Form.Options().CategoryMode == cmWhole ? wholeCategoryButton : firstLetterButton)
        ->setChecked(true);
    workbookBox->setChecked(Form.Workbook());
    qsoCheckBox->setChecked(Form.Check());
    addressAsWholeBox->setVisible(Form.AddressAsWholeShown());
    startButton->setEnabled(!Form.Running());
}

void TMainWindow::ShowChooser() {
    if (Chooser == nullptr) {
        return;
    }
    Chooser->show();
    Chooser->raise();
    Chooser->activateWindow();
}

void TMainWindow::Start() {
    if (Form.Running()) {
        return;
    }
    // The bar's values are drawn on the window's thread, the bar put along the window's bottom
    // edge as each stretch starts.
    Progress = std::make_unique<TBarProgress>(
        width(),
        [this](int maximum) {
            QMetaObject::invokeMethod(
                progressBar,
                [this, maximum] {
                    const int height = progressBar->height();
                    progressBar->setGeometry(0, this->height() - height, width(), height);
                    progressBar->setRange(0, maximum);
                    progressBar->setValue(0);
                    progressBar->show();
                },
                Qt::QueuedConnection);
        },
        [bar = progressBar](int value) {
            QMetaObject::invokeMethod(
                bar, [bar, value] { bar->setValue(std::max(bar->value(), value)); },
                Qt::QueuedConnection);
        });
    // Told on the run's thread; the window's own thread finishes the run.
    const auto ended = [this] {
        QMetaObject::invokeMethod(
            this, [this] { RunEnded(); }, Qt::QueuedConnection);
    };
    if (const auto notice = Form.Start(*Progress, ended)) {
        ShowNotice(this, *notice);
    }
}

void TMainWindow::RunEnded() {
    const TRunEnd end = Form.Finish();
    progressBar->hide();
    if (end.Notice) {
        ShowNotice(this, *end.Notice, [this](const TMailing& mailing) { OpenSending(mailing); });
    }
    // The chooser shows the new list file when it is open at the folder the run wrote into.
    if (Browser != nullptr) {
        Browser->RereadFilesAt(Form.Folder());
    }
    if (end.EndProgram) {
        QApplication::quit();
    }
}

void TMainWindow::End() {
    // During a run the program ends once the run has stopped.
    if (Form.End()) {
        QApplication::quit();
    }
}

void TMainWindow::closeEvent(QCloseEvent* event) {
    if (Form.Running()) {
        Form.End();
        event->ignore();
        return;
    }
    End();
    event->accept();
}

void TMainWindow::dragEnterEvent(QDragEnterEvent* event) {
    // Files of this machine only; what they are is told when they are dropped.
    const QList<QUrl> urls = event->mimeData()->urls();
    if (Browser != nullptr && !urls.isEmpty() &&
        std::all_of(urls.begin(), urls.end(), [](const QUrl& url) { return url.isLocalFile(); })) {
        event->acceptProposedAction();
    }
}

void TMainWindow::dropEvent(QDropEvent* event) {
    std::vector<std::filesystem::path> names;
    for (const QUrl& url : event->mimeData()->urls()) {
        names.push_back(PathOf(url.toLocalFile()));
    }
    event->acceptProposedAction();
    if (const auto notice = OpenFolderArgument(*Browser, names)) {
        ShowNotice(this, *notice);
    }
}
