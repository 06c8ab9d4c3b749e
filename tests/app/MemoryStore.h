// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Settings.h"

#include <map>
#include <string>
#include <variant>

// A store in memory, as a settings file holds its keys: flags, paths and texts by name.
class TMemoryStore : public TSettingsStore {
public:
    using TValue = std::variant<bool, std::filesystem::path, std::string>;

    // A missing key and a key holding another type both give nullopt, so a wrongly typed value
    // reads as nothing kept.
    std::optional<bool> Flag(const std::string& key) const override {
        const auto found = Values.find(key);
        if (found == Values.end() || !std::holds_alternative<bool>(found->second)) {
            return std::nullopt;
        }
        return std::get<bool>(found->second);
    }
    // Has no optional to return, so an empty path stands for a missing key, a value of another
    // type and a kept empty path alike.
    std::filesystem::path Path(const std::string& key) const override {
        const auto found = Values.find(key);
        if (found == Values.end() ||
            !std::holds_alternative<std::filesystem::path>(found->second)) {
            return {};
        }
        return std::get<std::filesystem::path>(found->second);
    }
    std::optional<std::string> Text(const std::string& key) const override {
        const auto found = Values.find(key);
        if (found == Values.end() || !std::holds_alternative<std::string>(found->second)) {
            return std::nullopt;
        }
        return std::get<std::string>(found->second);
    }
    // Adds the key or replaces its value, type included: a flag set over a text leaves only the
    // flag.
    void SetFlag(const std::string& key, bool value) override { Values[key] = value; }
    void SetPath(const std::string& key, const std::filesystem::path& value) override {
        Values[key] = value;
    }
    void SetText(const std::string& key, const std::string& value) override { Values[key] = value; }
    // Erasing a key that is not there does nothing, so callers need not look first.
    void Remove(const std::string& key) override { Values.erase(key); }
    void Sync() override { ++Syncs; }

    std::map<std::string, TValue> Values;
    // Counts the Sync calls, so a test can tell how often a save asked for writing.
    int Syncs = 0;
};
