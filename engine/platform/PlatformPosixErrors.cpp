// SPDX-License-Identifier: GPL-3.0-or-later

// The system's reasons on POSIX systems, as portable conditions.

#include "Platform.h"

#include <cerrno>

bool IsDiskQuotaExceeded(std::error_code reason) {
    return reason.default_error_condition() ==
           std::error_condition(EDQUOT, std::generic_category());
}

std::error_condition ReasonCondition(std::error_code reason) {
    return reason.default_error_condition();
}
