// SPDX-License-Identifier: GPL-3.0-or-later

#include "Unprivileged.h"

// Copies the program into a temporary folder and opens both to everyone. Folder must stay declared
// before Program, whose path is built from it during construction.
TReachableProgram::TReachableProgram(const std::filesystem::path& program)
    : Program(Folder.Path() / program.filename()) {
    using std::filesystem::perms;
    constexpr perms everyone = perms::owner_all | perms::group_read | perms::group_exec |
                               perms::others_read | perms::others_exec;
    std::filesystem::permissions(Folder.Path(), everyone);
    std::filesystem::copy_file(program, Program);
    std::filesystem::permissions(Program, everyone);
}
