// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Remark.h"

#include <string>
#include <string_view>
#include <vector>

// The files as a remark's line names them: "a.log, b.log".
std::string ListedFiles(const std::vector<std::string>& files);

// The remark as one line of the report, in Polish, without a line end.
std::string RemarkLine(const TRemark& remark);

// The remark's kind alone, as a heading names it: "Pominięty plik", "Znak w kilku logach".
std::string_view RemarkKindName(TRemarkKind kind);
