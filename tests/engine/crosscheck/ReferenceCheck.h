// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "crosscheck/CrossCheck.h"

// The check written as plainly as it can be, slow and short, for the real one to be compared
// with: every QSO against every QSO of its partner's log, each clock offset tried on every log in
// every round. It gives each QSO's status and the QSO it was paired with, and each log's clock;
// no flags.
TCheckResult ReferenceCheck(const TCheckInput& input, const TCheckOptions& options);

// Checks that the check says what the reference says of every QSO line (status and pair) and of
// every log (checked, clock offset).
void ExpectAsTheReference(const TCheckInput& input, const TCheckOptions& options,
                          const TCheckResult& checked);
