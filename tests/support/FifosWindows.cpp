// SPDX-License-Identifier: GPL-3.0-or-later

#include "Fifos.h"

// Windows' named pipes live apart from its folders: no name in a folder is a pipe.

std::error_code MakeFifo(const std::filesystem::path&) {
    return std::make_error_code(std::errc::function_not_supported);
}

bool WakeFifoReader(const std::filesystem::path&) {
    return false;
}
