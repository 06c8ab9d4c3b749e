// SPDX-License-Identifier: GPL-3.0-or-later

#include "ReferenceCheck.h"
#include "CheckFolder.h"
#include "ContestWithErrors.h"

#include <gtest/gtest.h>

// Runs the real check and the plain reference on the same contest input under default, strict and
// loose options, expecting equal verdicts.
TEST(ReferenceCheck, TheCheckSaysWhatThePlainOneSaysOfTheContestWithErrors) {
    const TCheckInput input = CheckInputOf(ContestWithErrors());
    TCheckOptions strict;
    strict.RepeatMinutes = 30;
    strict.WindowMinutes = 2;
    strict.AnyMode = true;
    strict.Period = TCheckOptions::TPeriod{March1("0730"), March1("1000")};
    TCheckOptions loose;
    // With 0 minutes the reference finds no dupes: QSOs go in time order, so no gap is below 0.
    loose.RepeatMinutes = 0;
    loose.WindowMinutes = 10;
    for (const TCheckOptions& options : {TCheckOptions{}, strict, loose}) {
        SCOPED_TRACE(testing::Message() << "window " << options.WindowMinutes);
        ExpectAsTheReference(input, options, CrossCheck(input, options, 4));
    }
}
