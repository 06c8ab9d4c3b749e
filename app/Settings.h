// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ListOptions.h"

#include <filesystem>
#include <optional>
#include <string>

// The main window's choices kept from one start of the program to the next: the source folder,
// the list's options, "arkusz XLSX" and "kontrola QSO".
struct TKeptChoices {
    std::filesystem::path Folder{};
    TListOptions Options{};
    bool Workbook = false;
    bool Check = false;

    bool operator==(const TKeptChoices&) const = default;
};

// The sending window's choices kept from one sending to the next: the mail server, its port, the
// user signing in, the sender's address, the messages a minute and the extra authority's file.
// The password is never kept, nor the two boxes, which are each sending's own.
struct TKeptSending {
    std::string Server{};
    std::string Port = "465";
    std::string User{};
    std::string Sender{};
    std::string Rate = "30";
    std::string Authority{};

    bool operator==(const TKeptSending&) const = default;
};

// Where the choices are kept: named flags and paths, as the window toolkit keeps them.
class TSettingsStore {
public:
    virtual ~TSettingsStore() = default;

    // The kept value; none when the key was never kept.
    virtual std::optional<bool> Flag(const std::string& key) const = 0;
    // The kept path; empty when the key was never kept or kept empty.
    virtual std::filesystem::path Path(const std::string& key) const = 0;
    // The kept text in UTF-8; none when the key was never kept.
    virtual std::optional<std::string> Text(const std::string& key) const = 0;
    virtual void SetFlag(const std::string& key, bool value) = 0;
    virtual void SetPath(const std::string& key, const std::filesystem::path& value) = 0;
    virtual void SetText(const std::string& key, const std::string& value) = 0;
    virtual void Remove(const std::string& key) = 0;
    // Puts what was set on the disk at once, so that a program killed later keeps it.
    virtual void Sync() = 0;
};

// The choices the store keeps, over the given ones: a choice never kept, or a folder that is no
// longer a folder, stays as given. Keys written by versions before the role names ("Katalog",
// "CheckBox1", ...) are read where the role name is missing.
TKeptChoices RestoreChoices(const TSettingsStore& store, TKeptChoices choices);

// Keeps the choices under their role names ("folder", "options/utf8", ...) and removes the keys
// of earlier versions, so that those are read once.
void SaveChoices(const TKeptChoices& choices, TSettingsStore& store);

// The sending window's choices the store keeps, over the given ones.
TKeptSending RestoreSending(const TSettingsStore& store, TKeptSending choices);

// Keeps the sending window's choices under "sending/server", "sending/port", "sending/user",
// "sending/sender", "sending/rate" and "sending/authority".
void SaveSending(const TKeptSending& choices, TSettingsStore& store);
