# SPDX-License-Identifier: GPL-3.0-or-later

"""Prints a workbook as openpyxl reads it: each sheet's name, its frozen cell, its filter, how it
prints, the widths of its columns, and each row's cells with their types (s: text, n: number, bold
header cells marked with *). A text is shown as a spreadsheet reads it, its "_xHHHH_" sequences
turned into their characters; a long text shows as its length."""

import sys

import openpyxl
from openpyxl.utils.escape import unescape


def cell_text(cell):
    if cell.value is None:
        return "-"
    kind = "n" if cell.data_type == "n" else "s"
    value = cell.value
    if kind == "s":
        value = unescape(value)
    if kind == "s" and len(value) > 60:
        value = "<%d characters>" % len(value)
    return "%s%s:%s" % ("*" if cell.font.b else "", kind, value)


def main(path):
    book = openpyxl.load_workbook(path)
    for sheet in book.worksheets:
        print("sheet %s | frozen %s | filter %s" % (sheet.title, sheet.freeze_panes,
                                                   sheet.auto_filter.ref))
        setup = sheet.page_setup
        fit = sheet.sheet_properties.pageSetUpPr
        print("print %s paper %s | fit page %s %sx%s | titles %s | footer %s / %s" % (
            setup.orientation, setup.paperSize, fit is not None and fit.fitToPage,
            # An absent width or height is 1 page, as the format says.
            setup.fitToWidth or 1, 1 if setup.fitToHeight is None else setup.fitToHeight,
            sheet.print_title_rows,
            sheet.oddFooter.left.text, sheet.oddFooter.right.text))
        widths = [sheet.column_dimensions[openpyxl.utils.get_column_letter(column)].width
                  for column in range(1, sheet.max_column + 1)]
        print("widths " + " ".join("%g" % width for width in widths))
        for row in sheet.iter_rows():
            print(" | ".join(cell_text(cell) for cell in row))


if __name__ == "__main__":
    main(sys.argv[1])
