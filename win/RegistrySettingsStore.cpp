// SPDX-License-Identifier: GPL-3.0-or-later

#include "RegistrySettingsStore.h"

#include "Wide.h"

#include <utility>

// Stores settings as values under one key of HKEY_CURRENT_USER, flags as REG_DWORD and texts and
// paths as REG_SZ. Reading, writing and removing each begin with NameOf, which turns a setting's
// name into a registry key and a value name. Path and Text build on String, and the setters end in
// Set. A value that is absent or of another type reads as nothing, or as an empty path from Path;
// writes and removals report no failure.
TRegistrySettingsStore::TRegistrySettingsStore(std::wstring key) : Key(std::move(key)) {}

// The last slash parts the key from the value: "a/b/c" is the value "c" in the subkey "a\b" of
// Key, while "c" alone lies in Key itself.
TRegistrySettingsStore::TValueName TRegistrySettingsStore::NameOf(const std::string& key) const {
    const std::wstring name = Wide(key);
    const std::size_t slash = name.rfind(L'/');
    if (slash == std::wstring::npos) {
        return {Key, name};
    }
    std::wstring subKey = name.substr(0, slash);
    for (wchar_t& character : subKey) {
        if (character == L'/') {
            character = L'\\';
        }
    }
    return {Key + L"\\" + subKey, name.substr(slash + 1)};
}

// An absent flag differs from a false one, so the caller can apply its own default; any number but
// 0 is true.
std::optional<bool> TRegistrySettingsStore::Flag(const std::string& key) const {
    const TValueName name = NameOf(key);
    DWORD value = 0;
    DWORD size = sizeof(value);
    if (RegGetValueW(HKEY_CURRENT_USER, name.Key.c_str(), name.Value.c_str(), RRF_RT_REG_DWORD,
                     nullptr, &value, &size) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    return value != 0;
}

std::optional<std::wstring> TRegistrySettingsStore::String(const std::string& key) const {
    const TValueName name = NameOf(key);
    DWORD size = 0;
    // Asks for the size alone, in bytes. Should the value grow before the second call, that call
    // fails and the result is nothing.
    if (RegGetValueW(HKEY_CURRENT_USER, name.Key.c_str(), name.Value.c_str(), RRF_RT_REG_SZ,
                     nullptr, nullptr, &size) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    std::wstring value(size / sizeof(wchar_t), L'\0');
    if (RegGetValueW(HKEY_CURRENT_USER, name.Key.c_str(), name.Value.c_str(), RRF_RT_REG_SZ,
                     nullptr, value.data(), &size) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    // The size counts the terminating null.
    value.resize(size / sizeof(wchar_t));
    // "ab" arrives as 6 bytes, 3 characters, and loses its null here. A stored empty text stays an
    // empty string, distinct from no value.
    while (!value.empty() && value.back() == L'\0') {
        value.pop_back();
    }
    return value;
}

std::filesystem::path TRegistrySettingsStore::Path(const std::string& key) const {
    return String(key).value_or(std::wstring());
}

std::optional<std::string> TRegistrySettingsStore::Text(const std::string& key) const {
    const std::optional<std::wstring> kept = String(key);
    return kept ? std::optional<std::string>(Utf8(*kept)) : std::nullopt;
}

void TRegistrySettingsStore::Set(const std::string& key, DWORD type, const void* data, DWORD size) {
    const TValueName name = NameOf(key);
    HKEY opened = nullptr;
    // Creates the key, with any missing above it, or opens the one already there.
    if (RegCreateKeyExW(HKEY_CURRENT_USER, name.Key.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                        &opened, nullptr) != ERROR_SUCCESS) {
        return;
    }
    RegSetValueExW(opened, name.Value.c_str(), 0, type, static_cast<const BYTE*>(data), size);
    RegCloseKey(opened);
}

void TRegistrySettingsStore::SetFlag(const std::string& key, bool value) {
    const DWORD data = value ? 1 : 0;
    Set(key, REG_DWORD, &data, sizeof(data));
}

void TRegistrySettingsStore::SetPath(const std::string& key, const std::filesystem::path& value) {
    const std::wstring& text = value.native();
    // REG_SZ data is counted in bytes with its null: 3 characters make 8 bytes.
    Set(key, REG_SZ, text.c_str(), static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
}

void TRegistrySettingsStore::SetText(const std::string& key, const std::string& value) {
    SetPath(key, Wide(value));
}

void TRegistrySettingsStore::Remove(const std::string& key) {
    const TValueName name = NameOf(key);
    RegDeleteKeyValueW(HKEY_CURRENT_USER, name.Key.c_str(), name.Value.c_str());
}

// Has the registry write the key to disk now instead of in its own time; when nothing has created
// the key yet, there is nothing to flush.
void TRegistrySettingsStore::Sync() {
    HKEY opened = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, Key.c_str(), 0, KEY_READ, &opened) == ERROR_SUCCESS) {
        RegFlushKey(opened);
        RegCloseKey(opened);
    }
}
