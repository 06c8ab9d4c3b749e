// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class TWorkbookWriter;

// The writer of .xlsx workbooks this build has; null in a build without libxlsxwriter.
const TWorkbookWriter* BuiltInWorkbook();
