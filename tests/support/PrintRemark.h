// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "RemarkLine.h"

#include <ostream>

// GoogleTest shows a remark as its report line, with its kind's number in front.
inline void PrintTo(const TRemark& remark, std::ostream* out) {
    *out << static_cast<int>(remark.Kind) + 1 << ": " << RemarkLine(remark);
}
