#pragma once

#include <cstdio>
#include <filesystem>
#include <string_view>

// A new file beside the target, ".zestawnik-<16 hex digits><extension>": named so that no run
// reads it as a log and listings hide it. Sets temporary to its path and returns it open for
// writing; throws TFileError naming the target when it cannot be made.
std::FILE* CreateTemporaryBeside(const std::filesystem::path& target, std::string_view extension,
                                 std::filesystem::path& temporary);
