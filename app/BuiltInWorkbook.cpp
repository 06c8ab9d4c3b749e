// SPDX-License-Identifier: GPL-3.0-or-later

#include "BuiltInWorkbook.h"

#ifdef ZESTAWNIK_WORKBOOK
#include "XlsxWorkbook.h"
#endif

// Hands every caller the same writer, built on the first call and kept until the program ends.
const TWorkbookWriter* BuiltInWorkbook() {
#ifdef ZESTAWNIK_WORKBOOK
    static const TXlsxWorkbook writer;
    return &writer;
#else
    return nullptr;
#endif
}
