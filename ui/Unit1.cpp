// SPDX-License-Identifier: GPL-3.0-or-later

#include "Unit1.h"

#include "ErrorText.h"
#include "MessageBox.h"
#include "RunList.h"
#include "UiPlatform.h"
#include "Unit2.h"
#include "Version.h"
#include "WindowFont.h"
#include "WindowPlacement.h"
#include "WindowRunHost.h"
#include "WindowSettings.h"

#ifdef ZESTAWNIK_WORKBOOK
#include "XlsxWorkbook.h"
#endif

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

#include <exception>

// Builds a fixed-size window for making a list and connects its controls to the run. The
// constructor creates the controls at pixel positions, sets fonts and tab order, connects the
// signals and then sets the starting state. Start saves the settings, lets RunList work through a
// host made from this window and then refreshes the chooser; Koniec and closing the window save
// and quit. Chooser and Settings may be null and are tested before use.
TForm1* Form1 = nullptr;

namespace {

// A stand-in for a missing family is tried from the chooser's 11 px down, so that this window
// never reads larger than the chooser.
constexpr int LargestFallbackPixels = 11;

// Passes the control's own arguments first and the parent last, as Qt's text constructors take
// them; the parent then owns the control. The geometry counts from the parent's corner: CheckBox1
// at 16, 32 inside GroupBox1 at 24, 56 lies at 40, 88 in the window.
template <typename TControl, typename... TArguments>
TControl* MakeControl(QWidget* parent, const char* name, QRect geometry,
                      TArguments&&... arguments) {
    auto* control = new TControl(std::forward<TArguments>(arguments)..., parent);
    control->setObjectName(QString::fromLatin1(name));
    control->setGeometry(geometry);
    return control;
}

} // namespace

// CustomizeWindowHint turns off the default title-bar hints, so the ones wanted are listed; the
// maximize button is left out, in keeping with the fixed size.
TForm1::TForm1(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Zestawnik"));
    setFixedSize(481, 229);
    CentreOnPointerScreen(*this);
    // Windows paints this window in the active-border grey, a shade darker than a dialog's face.
    QPalette shade = palette();
    // A factor of 108 divides the brightness by 1.08, so a grey of 240 becomes about 222.
    shade.setColor(QPalette::Window, shade.color(QPalette::Window).darker(108));
    setPalette(shade);
    setAutoFillBackground(true);

    Label1 =
        MakeControl<QLabel>(this, "Label1", {24, 10, 82, 13}, QStringLiteral("Katalog źródłowy"));
    Label2 = MakeControl<QLabel>(this, "Label2", {368, 0, 107, 11},
                                 QStringLiteral("Wersja %1 dla Qt").arg(ProgramVersion));
    QPalette navy = Label2->palette();
    navy.setColor(QPalette::WindowText, QColor(0, 0, 128));
    Label2->setPalette(navy);
    Edit1 = MakeControl<QLineEdit>(this, "Edit1", {24, 24, 337, 21});
    // Typing cannot make the text differ from Folder, which SetSourceFolder sets together with it.
    Edit1->setReadOnly(true);
    Button4 =
        MakeControl<QPushButton>(this, "Button4", {384, 24, 73, 25}, QStringLiteral("Wybierz"));
    GroupBox1 = MakeControl<QGroupBox>(this, "GroupBox1", {24, 56, 249, 153},
                                       QStringLiteral("Zawartość listy"));
    CheckBox11 =
        MakeControl<QCheckBox>(GroupBox1, "CheckBox11", {16, 16, 97, 17}, QStringLiteral("znak"));
    // Ticked and then disabled, so the user sees that this choice is on but cannot clear it.
    CheckBox11->setChecked(true);
    CheckBox11->setEnabled(false);
    CheckBox1 = MakeControl<QCheckBox>(GroupBox1, "CheckBox1", {16, 32, 105, 17},
                                       QStringLiteral("kategoria --------->"));
    GroupBox2 = MakeControl<QGroupBox>(GroupBox1, "GroupBox2", {120, 16, 121, 57},
                                       QStringLiteral("Kategoria"));
    RadioButton1 = MakeControl<QRadioButton>(GroupBox2, "RadioButton1", {8, 16, 105, 17},
                                             QStringLiteral("cała kategoria"));
    RadioButton2 = MakeControl<QRadioButton>(GroupBox2, "RadioButton2", {8, 32, 105, 17},
                                             QStringLiteral("pierwsza litera"));
    // Radio buttons under one parent exclude each other, so this also settles that RadioButton1
    // starts off.
    RadioButton2->setChecked(true);
    CheckBox10 = MakeControl<QCheckBox>(GroupBox1, "CheckBox10", {16, 48, 81, 17},
                                        QStringLiteral("liczba QSO"));
    CheckBox7 =
        MakeControl<QCheckBox>(GroupBox1, "CheckBox7", {16, 64, 97, 17}, QStringLiteral("punkty"));
    CheckBox2 =
        MakeControl<QCheckBox>(GroupBox1, "CheckBox2", {16, 80, 97, 17}, QStringLiteral("e-mail"));
    CheckBox3 = MakeControl<QCheckBox>(GroupBox1, "CheckBox3", {16, 96, 97, 17},
                                       QStringLiteral("operator"));
    CheckBox4 = MakeControl<QCheckBox>(GroupBox1, "CheckBox4", {16, 112, 97, 17},
                                       QStringLiteral("nazwisko i imię"));
    CheckBox5 =
        MakeControl<QCheckBox>(GroupBox1, "CheckBox5", {16, 128, 97, 17}, QStringLiteral("adres"));
    CheckBox8 = MakeControl<QCheckBox>(GroupBox1, "CheckBox8", {128, 128, 113, 17},
                                       QStringLiteral("Adres jako całość"));
    CheckBox8->setChecked(true);
    // In the free room right of "e-mail", under the category box.
    CheckBox12 = MakeControl<QCheckBox>(GroupBox1, "CheckBox12", {128, 80, 113, 17},
                                        QStringLiteral("Cabrillo 3"));
    // Right of "operator" and "nazwisko i imię", where the column of boxes has room.
    CheckBox13 = MakeControl<QCheckBox>(GroupBox1, "CheckBox13", {128, 96, 113, 17},
                                        QStringLiteral("arkusz XLSX"));
#ifndef ZESTAWNIK_WORKBOOK
    // Button1Click reads this box only under the same macro, so the two conditions must stay
    // alike.
    CheckBox13->setEnabled(false);
    CheckBox13->setToolTip(QStringLiteral("Ta wersja nie zapisuje arkuszy XLSX."));
#endif
    CheckBox14 = MakeControl<QCheckBox>(GroupBox1, "CheckBox14", {128, 112, 113, 17},
                                        QStringLiteral("lista w UTF-8"));
    Button1 =
        MakeControl<QPushButton>(this, "Button1", {296, 64, 161, 113}, QStringLiteral("Start"));
    Button2 =
        MakeControl<QPushButton>(this, "Button2", {296, 184, 161, 25}, QStringLiteral("Koniec"));
    ProgressBar1 = MakeControl<QProgressBar>(this, "ProgressBar1", {0, 213, 481, 16});
    ProgressBar1->setRange(0, 100);
    // Without text the bar repaints only when its filled part grows.
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setFormat(QString());
    ProgressBar1->hide();

    // The version label and the window were laid out in these fonts: the label 9 px bold, the
    // window 8 px, smaller than the chooser's 11 px of the same family, and every control's size
    // above is made for them.
    UseFont(*Label2, QStringLiteral("Arial"), 9, 9, true);
    UseFont(*this, QStringLiteral("MS Sans Serif"), 8, LargestFallbackPixels);

    // Each call puts its second control right after its first, so the chain holds only while the
    // pairs run in order. A control added in the middle has to be linked to both neighbours.
    QWidget::setTabOrder(Button1, Button4);
    QWidget::setTabOrder(Button4, Edit1);
    QWidget::setTabOrder(Edit1, CheckBox2);
    QWidget::setTabOrder(CheckBox2, CheckBox3);
    QWidget::setTabOrder(CheckBox3, CheckBox4);
    QWidget::setTabOrder(CheckBox4, CheckBox5);
    QWidget::setTabOrder(CheckBox5, CheckBox7);
    QWidget::setTabOrder(CheckBox7, CheckBox8);
    QWidget::setTabOrder(CheckBox8, CheckBox10);
    QWidget::setTabOrder(CheckBox10, CheckBox11);
    QWidget::setTabOrder(CheckBox11, CheckBox1);
    QWidget::setTabOrder(CheckBox1, RadioButton1);
    QWidget::setTabOrder(RadioButton1, RadioButton2);
    QWidget::setTabOrder(RadioButton2, CheckBox12);
    QWidget::setTabOrder(CheckBox12, CheckBox13);
    QWidget::setTabOrder(CheckBox13, CheckBox14);
    QWidget::setTabOrder(CheckBox14, Button2);
    Button1->setFocus();

    connect(Button4, &QPushButton::clicked, this, &TForm1::Button4Click);
    connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    // Listens to toggled, not clicked, so a change made with setChecked shows or hides CheckBox8
    // as well.
    connect(CheckBox5, &QCheckBox::toggled, this, &TForm1::CheckBox5Click);
    connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    // Comes last because it uses controls created above.
    FormCreate();
}

// Keeps the path itself beside its display text, since decoding a name for display can lose bytes
// that the file system needs.
void TForm1::SetSourceFolder(const std::filesystem::path& folder) {
    Folder = folder;
    Edit1->setText(PathText(folder));
}

// CheckBox8 starts hidden to match CheckBox5, which starts unticked; its own tick from the
// constructor stays.
void TForm1::FormCreate() {
    CheckBox1->setChecked(true);
    CheckBox8->hide();
    Folder.clear();
    Edit1->clear();
}

void TForm1::Button4Click() {
    if (Chooser == nullptr) {
        return;
    }
    // For a chooser that is already open, show changes nothing; raise brings it above other
    // windows and activateWindow asks for the keyboard focus.
    Chooser->show();
    Chooser->raise();
    Chooser->activateWindow();
}

void TForm1::Button1Click() {
    // Saved before the run, so the choices are stored even when the run fails.
    SaveSettings();
    TWindowRunHost host(*this);
    TListTarget target;
#ifdef ZESTAWNIK_WORKBOOK
    // Made on the first press and kept until the program ends, so the pointer put in target stays
    // valid throughout the run.
    static const TXlsxWorkbook xlsx;
    if (CheckBox13->isChecked()) {
        target.Workbook = &xlsx;
    }
#endif
    // Qt does not support exceptions leaving a slot, so a failure is shown here in a box. Control
    // then goes on to the refresh below, as after a successful run.
    try {
        RunList(host, target);
    } catch (const std::exception& failure) {
        ShowMessageBox(this, TBoxIcon::Error, QApplication::applicationDisplayName(),
                       QString::fromUtf8(FailureText(failure)));
    }
    // The chooser shows the new list file when it is open at the folder the run wrote into.
    if (Chooser != nullptr) {
        Chooser->RefreshFileList(Folder);
    }
}

// Hiding leaves the tick alone, so CheckBox8 comes back as the user left it when CheckBox5 is
// ticked again.
void TForm1::CheckBox5Click() {
    CheckBox8->setVisible(CheckBox5->isChecked());
}

void TForm1::Button2Click() {
    SaveSettings();
    QApplication::quit();
}

void TForm1::FormClose() {
    SaveSettings();
    // Quits explicitly, because an open chooser window could otherwise keep the event loop running
    // after this one closes.
    QApplication::quit();
}

// Takes the choices from the window itself, so it must run while the controls still exist. Without
// a settings object the choices last only as long as the window.
void TForm1::SaveSettings() {
    if (Settings != nullptr) {
        Settings->Save(*this);
    }
}

void TForm1::closeEvent(QCloseEvent* event) {
    FormClose();
    event->accept();
}
