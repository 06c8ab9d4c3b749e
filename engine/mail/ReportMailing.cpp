// SPDX-License-Identifier: GPL-3.0-or-later

#include "ReportMailing.h"

#include <algorithm>

bool TMailing::AnyAddress() const {
    return std::ranges::any_of(Letters,
                               [](const TReportLetter& letter) { return !letter.Address.empty(); });
}
