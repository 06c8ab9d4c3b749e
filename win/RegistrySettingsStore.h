// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Settings.h"

#include <windows.h>

#include <string>

// The kept choices in the registry, under a key of the current user's (the program's own is
// Software\Zestawnik\Zestawnik). A key's name "options/utf8" is the value "utf8" of the sub-key
// "options", as other Windows programs keep theirs; flags are DWORDs, paths and texts strings.
class TRegistrySettingsStore : public TSettingsStore {
public:
    explicit TRegistrySettingsStore(std::wstring key = L"Software\\Zestawnik\\Zestawnik");

    std::optional<bool> Flag(const std::string& key) const override;
    std::filesystem::path Path(const std::string& key) const override;
    std::optional<std::string> Text(const std::string& key) const override;
    void SetFlag(const std::string& key, bool value) override;
    void SetPath(const std::string& key, const std::filesystem::path& value) override;
    void SetText(const std::string& key, const std::string& value) override;
    void Remove(const std::string& key) override;
    void Sync() override;

private:
    struct TValueName {
        std::wstring Key;
        std::wstring Value;
    };
    TValueName NameOf(const std::string& key) const;
    // The kept string; none when the key was never kept.
    std::optional<std::wstring> String(const std::string& key) const;
    void Set(const std::string& key, DWORD type, const void* data, DWORD size);

    std::wstring Key;
};
