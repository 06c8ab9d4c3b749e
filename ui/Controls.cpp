// SPDX-License-Identifier: GPL-3.0-or-later

#include "Controls.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

QWidget* MakeControl(const TControlRow& row, QWidget* parent) {
    const QString text =
        QString::fromUtf8(row.Text.data(), static_cast<qsizetype>(row.Text.size()));
    QWidget* control = nullptr;
    switch (row.Kind) {
    case TControlKind::Button:
        control = new QPushButton(text, parent);
        break;
    case TControlKind::Edit:
        control = new QLineEdit(parent);
        break;
    case TControlKind::Password: {
        auto* edit = new QLineEdit(parent);
        edit->setEchoMode(QLineEdit::Password);
        control = edit;
        break;
    }
    case TControlKind::Check:
        control = new QCheckBox(text, parent);
        break;
    case TControlKind::Radio:
        control = new QRadioButton(text, parent);
        break;
    case TControlKind::Group:
        control = new QGroupBox(text, parent);
        break;
    case TControlKind::Label:
        control = new QLabel(text, parent);
        break;
    case TControlKind::Bar:
        control = new QProgressBar(parent);
        break;
    }
    control->setObjectName(
        QString::fromLatin1(row.Role.data(), static_cast<qsizetype>(row.Role.size())));
    control->setGeometry(row.Place.Left, row.Place.Top, row.Place.Width, row.Place.Height);
    return control;
}

bool TakesFocus(TControlKind kind) {
    return kind == TControlKind::Button || kind == TControlKind::Edit ||
           kind == TControlKind::Password || kind == TControlKind::Check ||
           kind == TControlKind::Radio;
}
