// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Settings.h"

class QSettings;

// The main form's kept choices in Qt's settings (the user's settings file), a path as the user
// reads it.
class TQtSettingsStore : public TSettingsStore {
public:
    explicit TQtSettingsStore(QSettings& settings) : Settings(settings) {}

    std::optional<bool> Flag(const std::string& key) const override;
    std::filesystem::path Path(const std::string& key) const override;
    std::optional<std::string> Text(const std::string& key) const override;
    void SetFlag(const std::string& key, bool value) override;
    void SetPath(const std::string& key, const std::filesystem::path& value) override;
    void SetText(const std::string& key, const std::string& value) override;
    void Remove(const std::string& key) override;
    void Sync() override;

private:
    QSettings& Settings;
};
