// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ContestRules.h"

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

// A rules file that cannot be used; its message is the Polish sentence to show, naming the file
// and, where there is one, its line: "Nieznany klucz 'qtcs' w pliku zasad wpx.yaml, wiersz 12."
class TRulesError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The rules a file's text states; fileName names it in messages. Throws TRulesError on a YAML
// error, a key this reader does not know or refuses, or a value of the wrong form.
TContestRules ParseRules(std::string_view text, const std::string& fileName);

// The rules of the file at path, named in messages by its file name.
TContestRules ReadRulesFile(const std::filesystem::path& path);
