// SPDX-License-Identifier: GPL-3.0-or-later

#include "MainWindow.h"

#include "FolderArgument.h"
#include "FolderBrowser.h"
#include "MainForm.h"
#include "MessageBox.h"
#include "RunProgress.h"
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
#include <atomic>
#include <climits>

namespace {

// A stand-in for a missing family is tried from the chooser's 11 px down, so that this window
// never reads larger than the chooser.
constexpr int LargestFallbackPixels = 11;

template <typename TControl, typename... TArguments>
TControl* MakeControl(QWidget* parent, const char* name, QRect geometry,
                      TArguments&&... arguments) {
    auto* control = new TControl(std::forward<TArguments>(arguments)..., parent);
    control->setObjectName(QString::fromLatin1(name));
    control->setGeometry(geometry);
    return control;
}

int ClampedToInt(std::size_t value) {
    return static_cast<int>(std::min<std::size_t>(value, INT_MAX));
}

} // namespace

// A run's progress on the window's bar, along the window's bottom edge: through the reading, then
// again through the check. Told on the run's threads, it has the window's thread draw the bar,
// only when its filled part grows by a pixel, so that a run over thousands of logs does not
// flood the window with values.
class TBarProgress : public TRunProgress {
public:
    TBarProgress(QWidget& window, QProgressBar& bar)
        : Window(window), Bar(bar), Pixels(std::max(window.width(), 1)) {}

    void Begin(const std::vector<bool>& entryIsLog) override { Restart(entryIsLog.size()); }
    void Reach(std::size_t entry) override { Move(entry); }
    void BeginCheck(std::size_t steps) override { Restart(steps); }
    void CheckStep() override { Move(++Done); }

private:
    void Restart(std::size_t maximum) {
        Maximum = maximum;
        Done = 0;
        ShownStep = -1;
        QMetaObject::invokeMethod(
            &Bar,
            [&window = Window, &bar = Bar, maximum] {
                const int height = bar.height();
                bar.setGeometry(0, window.height() - height, window.width(), height);
                bar.setRange(0, ClampedToInt(maximum));
                bar.setValue(0);
                bar.show();
            },
            Qt::QueuedConnection);
    }

    // Steps of the check may come on several threads at once, and their values out of order.
    void Move(std::size_t value) {
        const std::size_t maximum = Maximum;
        const long long step = maximum == 0
                                   ? 0
                                   : static_cast<long long>(static_cast<double>(value) /
                                                            static_cast<double>(maximum) * Pixels);
        if (ShownStep.exchange(step) == step) {
            return;
        }
        QMetaObject::invokeMethod(
            &Bar,
            [&bar = Bar, shown = ClampedToInt(value)] {
                bar.setValue(std::max(bar.value(), shown));
            },
            Qt::QueuedConnection);
    }

    QWidget& Window;
    QProgressBar& Bar;
    const double Pixels; // the bar's width, as the run starts
    std::atomic<std::size_t> Maximum = 0;
    std::atomic<std::size_t> Done = 0;
    std::atomic<long long> ShownStep = -1; // the last position drawn, in pixels of the bar
};

TMainWindow::TMainWindow(TMainForm& form, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      Form(form) {
    setObjectName(QStringLiteral("mainWindow"));
    setWindowTitle(QStringLiteral("Zestawnik"));
    setFixedSize(481, 229);
    CentreOnPointerScreen(*this);
    // Windows paints this window in the active-border grey, a shade darker than a dialog's face.
    QPalette shade = palette();
    shade.setColor(QPalette::Window, shade.color(QPalette::Window).darker(108));
    setPalette(shade);
    setAutoFillBackground(true);
    setAcceptDrops(true);

    folderLabel = MakeControl<QLabel>(this, "folderLabel", {24, 10, 82, 13},
                                      QStringLiteral("Katalog źródłowy"));
    versionLabel = MakeControl<QLabel>(this, "versionLabel", {368, 0, 107, 11},
                                       QStringLiteral("Wersja %1 dla Qt").arg(ProgramVersion));
    QPalette navy = versionLabel->palette();
    navy.setColor(QPalette::WindowText, QColor(0, 0, 128));
    versionLabel->setPalette(navy);
    folderEdit = MakeControl<QLineEdit>(this, "folderEdit", {24, 24, 337, 21});
    folderEdit->setReadOnly(true);
    chooseButton = MakeControl<QPushButton>(this, "chooseButton", {384, 24, 73, 25},
                                            QStringLiteral("Wybierz"));
    contentsGroup = MakeControl<QGroupBox>(this, "contentsGroup", {24, 56, 249, 153},
                                           QStringLiteral("Zawartość listy"));
    callSignBox = MakeControl<QCheckBox>(contentsGroup, "callSignBox", {16, 16, 97, 17},
                                         QStringLiteral("znak"));
    // Shows only that the call sign is always written.
    callSignBox->setChecked(true);
    callSignBox->setEnabled(false);
    categoryBox = MakeControl<QCheckBox>(contentsGroup, "categoryBox", {16, 32, 105, 17},
                                         QStringLiteral("kategoria --------->"));
    categoryGroup = MakeControl<QGroupBox>(contentsGroup, "categoryGroup", {120, 16, 121, 57},
                                           QStringLiteral("Kategoria"));
    wholeCategoryButton = MakeControl<QRadioButton>(
        categoryGroup, "wholeCategoryButton", {8, 16, 105, 17}, QStringLiteral("cała kategoria"));
    firstLetterButton = MakeControl<QRadioButton>(
        categoryGroup, "firstLetterButton", {8, 32, 105, 17}, QStringLiteral("pierwsza litera"));
    qsoCountBox = MakeControl<QCheckBox>(contentsGroup, "qsoCountBox", {16, 48, 81, 17},
                                         QStringLiteral("liczba QSO"));
    pointsBox = MakeControl<QCheckBox>(contentsGroup, "pointsBox", {16, 64, 97, 17},
                                       QStringLiteral("punkty"));
    emailBox = MakeControl<QCheckBox>(contentsGroup, "emailBox", {16, 80, 97, 17},
                                      QStringLiteral("e-mail"));
    operatorsBox = MakeControl<QCheckBox>(contentsGroup, "operatorsBox", {16, 96, 97, 17},
                                          QStringLiteral("operator"));
    nameBox = MakeControl<QCheckBox>(contentsGroup, "nameBox", {16, 112, 97, 17},
                                     QStringLiteral("nazwisko i imię"));
    addressBox = MakeControl<QCheckBox>(contentsGroup, "addressBox", {16, 128, 97, 17},
                                        QStringLiteral("adres"));
    addressAsWholeBox =
        MakeControl<QCheckBox>(contentsGroup, "addressAsWholeBox", {128, 128, 113, 17},
                               QStringLiteral("Adres jako całość"));
    // In the free room right of "e-mail", under the category box.
    cabrillo3Box = MakeControl<QCheckBox>(contentsGroup, "cabrillo3Box", {128, 80, 113, 17},
                                          QStringLiteral("Cabrillo 3"));
    // Right of "operator" and "nazwisko i imię", where the column of boxes has room.
    workbookBox = MakeControl<QCheckBox>(contentsGroup, "workbookBox", {128, 96, 113, 17},
                                         QStringLiteral("arkusz XLSX"));
    if (!Form.WorkbookAvailable()) {
        workbookBox->setEnabled(false);
        workbookBox->setToolTip(QStringLiteral("Ta wersja nie zapisuje arkuszy XLSX."));
    }
    utf8Box = MakeControl<QCheckBox>(contentsGroup, "utf8Box", {128, 112, 113, 17},
                                     QStringLiteral("lista w UTF-8"));
    // "Start" gives the bottom of its room to the QSO check's box: the group box has none free.
    startButton =
        MakeControl<QPushButton>(this, "startButton", {296, 64, 161, 89}, QStringLiteral("Start"));
    qsoCheckBox = MakeControl<QCheckBox>(this, "qsoCheckBox", {296, 160, 161, 17},
                                         QStringLiteral("kontrola QSO"));
    endButton =
        MakeControl<QPushButton>(this, "endButton", {296, 184, 161, 25}, QStringLiteral("Koniec"));
    progressBar = MakeControl<QProgressBar>(this, "progressBar", {0, 213, 481, 16});
    progressBar->setRange(0, 100);
    // Without text the bar repaints only when its filled part grows.
    progressBar->setTextVisible(false);
    progressBar->setFormat(QString());
    progressBar->hide();
    Draw();

    // The version label and the window were laid out in these fonts: the label 9 px bold, the
    // window 8 px, smaller than the chooser's 11 px of the same family, and every control's size
    // above is made for them.
    UseFont(*versionLabel, QStringLiteral("Arial"), 9, 9, true);
    UseFont(*this, QStringLiteral("MS Sans Serif"), 8, LargestFallbackPixels);

    QWidget::setTabOrder(startButton, chooseButton);
    QWidget::setTabOrder(chooseButton, folderEdit);
    QWidget::setTabOrder(folderEdit, emailBox);
    QWidget::setTabOrder(emailBox, operatorsBox);
    QWidget::setTabOrder(operatorsBox, nameBox);
    QWidget::setTabOrder(nameBox, addressBox);
    QWidget::setTabOrder(addressBox, pointsBox);
    QWidget::setTabOrder(pointsBox, addressAsWholeBox);
    QWidget::setTabOrder(addressAsWholeBox, qsoCountBox);
    QWidget::setTabOrder(qsoCountBox, callSignBox);
    QWidget::setTabOrder(callSignBox, categoryBox);
    QWidget::setTabOrder(categoryBox, wholeCategoryButton);
    QWidget::setTabOrder(wholeCategoryButton, firstLetterButton);
    QWidget::setTabOrder(firstLetterButton, cabrillo3Box);
    QWidget::setTabOrder(cabrillo3Box, workbookBox);
    QWidget::setTabOrder(workbookBox, utf8Box);
    QWidget::setTabOrder(utf8Box, qsoCheckBox);
    QWidget::setTabOrder(qsoCheckBox, endButton);
    startButton->setFocus();

    for (const auto& [box, option] : OptionBoxes()) {
        connect(box, &QCheckBox::toggled, this,
                [this, option = option](bool on) { Form.SetOption(option, on); });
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

std::array<TMainWindow::TOptionBox, 10> TMainWindow::OptionBoxes() const {
    return {{{categoryBox, &TListOptions::Category},
             {qsoCountBox, &TListOptions::QsoCount},
             {pointsBox, &TListOptions::Points},
             {emailBox, &TListOptions::Email},
             {operatorsBox, &TListOptions::Operators},
             {nameBox, &TListOptions::Name},
             {addressBox, &TListOptions::Address},
             {addressAsWholeBox, &TListOptions::AddressAsWhole},
             {cabrillo3Box, &TListOptions::Cabrillo3},
             {utf8Box, &TListOptions::Utf8}}};
}

void TMainWindow::Draw() {
    const QString folder = PathText(Form.Folder());
    if (folderEdit->text() != folder) {
        folderEdit->setText(folder);
    }
    for (const auto& [box, option] : OptionBoxes()) {
        box->setChecked(Form.Options().*option);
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
    Progress = std::make_unique<TBarProgress>(*this, *progressBar);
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
        ShowNotice(this, *end.Notice);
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
