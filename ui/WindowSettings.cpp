// SPDX-License-Identifier: GPL-3.0-or-later

#include "WindowSettings.h"

#include "UiPlatform.h"
#include "Unit1.h"

#include <QAbstractButton>
#include <QSettings>

#include <system_error>

namespace {

// The boxes kept, by their names, which are also their keys. Both radio buttons are kept, so
// that either can be put back as the chosen one.
constexpr const char* KeptBoxes[] = {
    "CheckBox1",  "RadioButton1", "RadioButton2", "CheckBox10", "CheckBox7",
    "CheckBox2",  "CheckBox3",    "CheckBox4",    "CheckBox5",  "CheckBox8",
    "CheckBox12", "CheckBox13",   "CheckBox14",
};

const QString FolderKey = QStringLiteral("Katalog");

QAbstractButton& Box(const TForm1& form, const char* name) {
    auto* box = form.findChild<QAbstractButton*>(QString::fromLatin1(name));
    Q_ASSERT(box != nullptr);
    return *box;
}

} // namespace

void TWindowSettings::Restore(TForm1& form) const {
    for (const char* name : KeptBoxes) {
        const QVariant kept = Store.value(QString::fromLatin1(name));
        if (kept.isValid()) {
            Box(form, name).setChecked(kept.toBool());
        }
    }
    const QString folderText = Store.value(FolderKey).toString();
    if (folderText.isEmpty()) {
        return;
    }
    const std::filesystem::path folder = PathOf(folderText);
    std::error_code ignored;
    if (std::filesystem::is_directory(folder, ignored)) {
        form.SetSourceFolder(folder);
    }
}

void TWindowSettings::Save(const TForm1& form) {
    for (const char* name : KeptBoxes) {
        Store.setValue(QString::fromLatin1(name), Box(form, name).isChecked());
    }
    Store.setValue(FolderKey, PathText(form.SourceFolder()));
    // On disk at once: a program that is killed later keeps what it had saved.
    Store.sync();
}
