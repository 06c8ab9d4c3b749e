// SPDX-License-Identifier: GPL-3.0-or-later

#include "QtSettingsStore.h"

#include "UiPlatform.h"

#include <QSettings>

namespace {

// Keeps single values in a QSettings object that the caller owns and that must outlive the store,
// which holds only a reference. Flags and texts come back empty when nothing is stored under the
// key, while a path cannot tell a missing key from an empty text. Paths are stored as PathText
// writes them and read back through PathOf.
QString Key(const std::string& key) {
    return QString::fromStdString(key);
}

} // namespace

std::optional<bool> TQtSettingsStore::Flag(const std::string& key) const {
    // A missing key gives an invalid QVariant, so a stored false stays distinct from no choice at
    // all.
    const QVariant kept = Settings.value(Key(key));
    return kept.isValid() ? std::optional<bool>(kept.toBool()) : std::nullopt;
}

std::filesystem::path TQtSettingsStore::Path(const std::string& key) const {
    const QString text = Settings.value(Key(key)).toString();
    return text.isEmpty() ? std::filesystem::path() : PathOf(text);
}

std::optional<std::string> TQtSettingsStore::Text(const std::string& key) const {
    const QVariant kept = Settings.value(Key(key));
    return kept.isValid() ? std::optional<std::string>(kept.toString().toStdString())
                          : std::nullopt;
}

void TQtSettingsStore::SetFlag(const std::string& key, bool value) {
    Settings.setValue(Key(key), value);
}

void TQtSettingsStore::SetPath(const std::string& key, const std::filesystem::path& value) {
    Settings.setValue(Key(key), PathText(value));
}

void TQtSettingsStore::SetText(const std::string& key, const std::string& value) {
    Settings.setValue(Key(key), QString::fromStdString(value));
}

void TQtSettingsStore::Remove(const std::string& key) {
    Settings.remove(Key(key));
}

void TQtSettingsStore::Sync() {
    Settings.sync();
}
