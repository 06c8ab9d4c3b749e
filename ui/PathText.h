#pragma once

#include <QString>

#include <filesystem>
#include <string_view>

// A path as the user reads it: decoded from the system's own encoding, native separators.
QString PathText(const std::filesystem::path& path);

// A file name as the engine lists it (bytes in the system's own encoding), decoded for display.
QString FileNameText(std::string_view name);
