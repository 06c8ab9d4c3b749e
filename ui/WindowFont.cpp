// SPDX-License-Identifier: GPL-3.0-or-later

#include "WindowFont.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QStyle>

namespace {

// Sets a widget's font and, where the wanted family is missing, searches downwards for the largest
// size of the system font at which the texts fit. Each size is set on the real widget and then
// measured there, so the controls need their texts and geometry before UseFont is called. Nothing
// here measures again when a text changes later.
constexpr int SmallestFallback = 6;
// Room a group box frame takes on each side of its title.
constexpr int GroupBoxTitleMargin = 8;

// Whether the text fits beside an indicator (a check box's or a radio button's).
bool FitsBesideIndicator(const QAbstractButton& button, QStyle::PixelMetric indicator,
                         QStyle::PixelMetric spacing) {
    const QStyle* style = button.style();
    const QFontMetrics metrics = button.fontMetrics();
    return style->pixelMetric(indicator, nullptr, &button) +
                   style->pixelMetric(spacing, nullptr, &button) +
                   metrics.horizontalAdvance(button.text()) <=
               button.width() &&
           metrics.height() <= button.height();
}

// Check boxes and radio buttons are tested before QAbstractButton, their base class. In the other
// order they would be measured with a push button's margin and without their indicator.
bool TextFits(const QWidget& widget) {
    const QFontMetrics metrics = widget.fontMetrics();
    if (const auto* label = qobject_cast<const QLabel*>(&widget)) {
        // The contents rectangle leaves out the label's frame and margins, where no text can go.
        const QRect room = label->contentsRect();
        return metrics.horizontalAdvance(label->text()) <= room.width() &&
               metrics.height() <= room.height();
    }
    if (const auto* check = qobject_cast<const QCheckBox*>(&widget)) {
        return FitsBesideIndicator(*check, QStyle::PM_IndicatorWidth,
                                   QStyle::PM_CheckBoxLabelSpacing);
    }
    if (const auto* radio = qobject_cast<const QRadioButton*>(&widget)) {
        return FitsBesideIndicator(*radio, QStyle::PM_ExclusiveIndicatorWidth,
                                   QStyle::PM_RadioButtonLabelSpacing);
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(&widget)) {
        const int margin = 2 * widget.style()->pixelMetric(QStyle::PM_ButtonMargin);
        return metrics.horizontalAdvance(button->text()) + margin <= button->width() &&
               metrics.height() <= button->height();
    }
    if (const auto* group = qobject_cast<const QGroupBox*>(&widget)) {
        return metrics.horizontalAdvance(group->title()) + 2 * GroupBoxTitleMargin <=
               group->width();
    }
    // The first row's height stands for the whole list. An empty list has to pass by its count,
    // since sizeHintForRow gives -1 when there is no row.
    if (const auto* list = qobject_cast<const QListWidget*>(&widget)) {
        // The lists draw their items at a fixed height.
        return list->count() == 0 || metrics.height() <= list->sizeHintForRow(0);
    }
    // Widgets of other kinds, a line edit for example, do not hold the size back.
    return true;
}

bool EveryTextFits(const QWidget& widget) {
    if (!TextFits(widget)) {
        return false;
    }
    // findChildren goes down through every level, so the boxes inside a group box are measured
    // too.
    for (const QWidget* child : widget.findChildren<QWidget*>()) {
        // A child with a font of its own had it fitted on its own.
        if (!child->testAttribute(Qt::WA_SetFont) && !TextFits(*child)) {
            return false;
        }
    }
    return true;
}

} // namespace

void UseFont(QWidget& widget, const QString& family, int pixelSize, int largestFallback,
             bool bold) {
    QFont font(family);
    font.setBold(bold);
    font.setPixelSize(pixelSize);
    // With the family present the pixel size is taken as given, with no check that the texts fit.
    if (QFontDatabase::hasFamily(family)) {
        widget.setFont(font);
        return;
    }
    font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setStyleHint(QFont::SansSerif);
    font.setBold(bold);
    // With a largest size of 11 this tries 11, 10 and so on down to 6. If even 6 does not fit, the
    // widget keeps 6; a largest size below 6 leaves its font unchanged.
    for (int size = largestFallback; size >= SmallestFallback; --size) {
        font.setPixelSize(size);
        // The font must be set before measuring, because the children take theirs from the widget
        // and are measured with it.
        widget.setFont(font);
        if (EveryTextFits(widget)) {
            return;
        }
    }
}
