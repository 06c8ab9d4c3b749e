// SPDX-License-Identifier: GPL-3.0-or-later

#include "FolderArgument.h"

#include "ErrorText.h"
#include "FileError.h"
#include "FolderBrowser.h"
#include "FolderCheck.h"

#include <string>
#include <system_error>

namespace {

TNotice Failure(std::string text) {
    return {
        .Kind = TNoticeKind::Error, .Title = std::string(ProgramTitle), .Text = std::move(text)};
}

} // namespace

std::optional<TNotice> OpenFolderArgument(TFolderBrowser& browser,
                                          const std::vector<std::filesystem::path>& arguments) {
    if (arguments.empty()) {
        return std::nullopt;
    }
    if (arguments.size() > 1) {
        return Failure("Podano więcej niż jeden katalog; Zestawnik otwiera jeden.");
    }
    const std::filesystem::path& named = arguments.front();
    // A relative name, with the working folder gone from under the program, is kept as it is and
    // found to lead nowhere.
    std::error_code noWorkingFolder;
    std::filesystem::path folder = std::filesystem::absolute(named, noWorkingFolder);
    folder = noWorkingFolder ? named : folder.lexically_normal();
    if (const TFolderCheck check = CheckFolder(folder); check.State != TFolderState::Folder) {
        return Failure(
            FailureText(TFileError("Nie można otworzyć katalogu", folder, check.Reason)));
    }
    browser.OpenFolder(folder);
    browser.Choose();
    return std::nullopt;
}
