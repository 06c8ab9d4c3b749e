#pragma once

#include "RunSummary.h"

#include <string>

// The remark as one line of the report, in Polish, without a line end.
std::string RemarkLine(const TRemark& remark);
