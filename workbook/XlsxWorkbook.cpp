// SPDX-License-Identifier: GPL-3.0-or-later

#include "XlsxWorkbook.h"

#include "CompletionMessage.h"
#include "RemarkLine.h"
#include "TextEncoding.h"
#include "Utf8Path.h"
#include "WholeWorkbook.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The most characters a cell holds.
constexpr std::size_t CellLimit = 32767;
// The paper's number in the workbook format.
constexpr std::uint8_t A4Paper = 9;
// The widest column a spreadsheet shows.
constexpr std::size_t WidestColumn = 255;
// A claimed score of up to this many digits is a number a spreadsheet holds exactly.
constexpr std::size_t ExactDigits = 15;

// The library's reason for a workbook that was read back and found cut short; the library's own
// reasons are below 100.
constexpr int CutShort = 1000;

class TXlsxErrorCategory : public std::error_category {
public:
    const char* name() const noexcept override { return "xlsxwriter"; }
    std::string message(int code) const override {
        if (code == LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE) {
            return "więcej wierszy, niż mieści arkusz";
        }
        if (code == CutShort) {
            return "zapisany arkusz okazał się niepełny";
        }
        return std::string("błąd biblioteki libxlsxwriter: ") +
               lxw_strerror(static_cast<lxw_error>(code));
    }
};

const std::error_category& XlsxErrors() {
    static const TXlsxErrorCategory category;
    return category;
}

// The reason of a failed call of the library: the system's, when the library failed on a system
// call (errno cleared before the call), else its own.
std::error_code ReasonOf(lxw_error error, int systemError) {
    if (systemError != 0) {
        return {systemError, std::generic_category()};
    }
    return {static_cast<int>(error), XlsxErrors()};
}

// Whether the system's error is one of a write that found no room: a file size limit, a full
// disk or quota, an input/output error.
bool FoundNoRoom(int systemError) {
    for (const std::errc full :
         {std::errc::file_too_large, std::errc::no_space_on_device, std::errc::io_error}) {
        if (systemError == static_cast<int>(full)) {
            return true;
        }
    }
#ifdef EDQUOT // Windows' C library has no quota error.
    if (systemError == EDQUOT) {
        return true;
    }
#endif
    return false;
}

// The reason of a workbook found cut short: the system's, when a write found no room, else the
// library's.
std::error_code CutShortReason(int systemError) {
    if (FoundNoRoom(systemError)) {
        return {systemError, std::generic_category()};
    }
    return {CutShort, XlsxErrors()};
}

// One cell: a number, a text, or nothing when the text is empty.
struct TCell {
    bool IsNumber = false;
    double Number = 0;
    std::string Text;
};

// The text as the workbook format holds it: "_x" with four hex digits and "_" stands there for the
// character of that code, so the underscore that starts such a sequence in a value is written as
// "_x005F_". Cut at the character whose escaped text would grow past what a cell holds.
std::string EscapedText(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::string_view rest = text.substr(i);
        const bool sequence =
            rest.size() >= 7 && rest.starts_with("_x") && rest[6] == '_' &&
            rest.substr(2, 4).find_first_not_of("0123456789ABCDEFabcdef") == std::string_view::npos;
        // A UTF-8 byte that continues a character adds none.
        const bool starts = (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
        const std::size_t added = (sequence ? std::size_t{6} : 0) + (starts ? std::size_t{1} : 0);
        if (characters + added > CellLimit) {
            break;
        }
        characters += added;
        if (sequence) {
            escaped += "_x005F";
        }
        escaped += text[i];
    }
    return escaped;
}

TCell DecodedCell(const std::string& text) {
    return {.Text = std::string(FirstCodePoints(text, CellLimit))};
}

// A log's value, decoded in its log's code page.
TCell TextCell(std::string_view bytes, TCodePage page) {
    return DecodedCell(DecodedText(bytes, page));
}

// A file's name or the report's own text.
TCell TextCell(std::string_view bytes) {
    return DecodedCell(DecodedText(bytes));
}

TCell NumberCell(double value, std::string text) {
    return {.IsNumber = true, .Number = value, .Text = std::move(text)};
}

bool IsScoreNumber(std::string_view score) {
    return !score.empty() && score.size() <= ExactDigits &&
           score.find_first_not_of("0123456789") == std::string_view::npos;
}

// The sheet's columns, in order: a header and how a log's row gives its cell.
struct TSheetColumn {
    const char* Header;
    TCell (*Cell)(const TParticipant&);
};

template <TColumn Column> TCell FieldCell(const TParticipant& row) {
    return TextCell(row.Fields[Column], row.CodePage);
}

TCell QsoCell(const TParticipant& row) {
    if (row.QsoCount == 0) {
        return {};
    }
    return NumberCell(static_cast<double>(row.QsoCount), std::to_string(row.QsoCount));
}

TCell ScoreCell(const TParticipant& row) {
    const std::string& score = row.Fields[colClaimedScore];
    if (!IsScoreNumber(score)) {
        return TextCell(score, row.CodePage);
    }
    return NumberCell(std::stod(score), score);
}

TCell BandCell(const TParticipant& row) {
    return TextCell(row.Band, row.CodePage);
}

TCell FileCell(const TParticipant& row) {
    return TextCell(row.File);
}

const std::array<TSheetColumn, 13> Columns = {{
    {"Znak", FieldCell<colCallSign>},
    {"Kategoria", FieldCell<colCategory>},
    {"Pasmo", BandCell},
    {"QSO", QsoCell},
    {"Punkty", ScoreCell},
    {"E-mail", FieldCell<colEmail>},
    {"Operatorzy", FieldCell<colOperators>},
    {"Nazwisko i imię", FieldCell<colName>},
    {"Adres 1", FieldCell<colAddress1>},
    {"Adres 2", FieldCell<colAddress2>},
    {"Adres 3", FieldCell<colAddress3>},
    {"Adres 4", FieldCell<colAddress4>},
    {"Plik", FileCell},
}};

// A workbook being written; closing it writes the file. Every call after the first failure is
// skipped, and Close gives that failure's reason.
class TWorkbook {
public:
    explicit TWorkbook(const std::filesystem::path& file)
        : File(file), TemporaryFolder(PathToUtf8(file.parent_path())) {
        lxw_workbook_options options{};
        // Each row goes to the library's temporary file as it is written: memory stays the same
        // for any number of logs.
        options.constant_memory = LXW_TRUE;
        // Its temporary files stand beside the workbook, not in /tmp: a write that finds no room
        // fails there as the workbook's own would, and the read-back sees it.
        options.tmpdir = TemporaryFolder.data();
        errno = 0;
        // UTF-8 on Windows too: the library opens files by narrow names, read in the code page
        // the programs' manifest makes UTF-8.
        Book = workbook_new_opt(PathToUtf8(file).c_str(), &options);
        if (Book == nullptr) {
            Fail(LXW_ERROR_MEMORY_MALLOC_FAILED);
            return;
        }
        Bold = workbook_add_format(Book);
        format_set_bold(Bold);
    }
    // A workbook that failed is dropped unwritten.
    ~TWorkbook() { lxw_workbook_free(Book); }
    TWorkbook(const TWorkbook&) = delete;
    TWorkbook& operator=(const TWorkbook&) = delete;

    // A sheet of that many rows, its header's among them.
    lxw_worksheet* AddSheet(const char* name, std::size_t rows) {
        lxw_worksheet* sheet = Book == nullptr ? nullptr : workbook_add_worksheet(Book, name);
        if (sheet == nullptr) {
            Fail(LXW_ERROR_MEMORY_MALLOC_FAILED);
        } else {
            SheetRows.push_back(rows);
        }
        return sheet;
    }

    // Writes the header row, bold, and keeps it in view above the rows.
    void WriteHeader(lxw_worksheet* sheet, const std::vector<std::string_view>& header) {
        for (std::size_t column = 0; column < header.size(); ++column) {
            Check(worksheet_write_string(sheet, 0, static_cast<lxw_col_t>(column),
                                         std::string(header[column]).c_str(), Bold));
        }
        if (Ok()) {
            worksheet_freeze_panes(sheet, 1, 0);
        }
    }

    void WriteCell(lxw_worksheet* sheet, lxw_row_t row, lxw_col_t column, const TCell& cell) {
        if (!Ok() || (!cell.IsNumber && cell.Text.empty())) {
            return;
        }
        Check(cell.IsNumber ? worksheet_write_number(sheet, row, column, cell.Number, nullptr)
                            : worksheet_write_string(sheet, row, column,
                                                     EscapedText(cell.Text).c_str(), nullptr));
    }

    // Each column as wide as its longest value, or its header with room for the filter's button.
    void SetWidths(lxw_worksheet* sheet, const std::vector<std::size_t>& characters) {
        for (std::size_t column = 0; column < characters.size() && Ok(); ++column) {
            const auto width = static_cast<double>(std::min(characters[column] + 1, WidestColumn));
            Check(worksheet_set_column(sheet, static_cast<lxw_col_t>(column),
                                       static_cast<lxw_col_t>(column), width, nullptr));
        }
    }

    void SetFilter(lxw_worksheet* sheet, lxw_row_t lastRow, lxw_col_t lastColumn) {
        if (Ok()) {
            Check(worksheet_autofilter(sheet, 0, 0, lastRow, lastColumn));
        }
    }

    // Printed on A4 across, one page wide, the header row on every page, the file's name and the
    // page's number at the foot.
    void SetPrinting(lxw_worksheet* sheet) {
        if (!Ok()) {
            return;
        }
        worksheet_set_landscape(sheet);
        worksheet_set_paper(sheet, A4Paper);
        worksheet_fit_to_pages(sheet, 1, 0);
        Check(worksheet_repeat_rows(sheet, 0, 0));
        Check(worksheet_set_footer(sheet, "&L&F&RStrona &P z &N"));
    }

    std::error_code Close() {
        if (!Ok()) {
            return Reason;
        }
        const lxw_error error = workbook_close(Book);
        NoteNoRoom();
        Book = nullptr;
        if (error != LXW_NO_ERROR) {
            Fail(error);
        } else if (!IsWholeWorkbook(File, SheetRows)) {
            Reason = CutShortReason(NoRoom);
        }
        return Reason;
    }

    bool Ok() const { return !Reason; }

    // Gives up on the workbook for a reason of the library's own.
    void Refuse(lxw_error error) { Reason = ReasonOf(error, 0); }

private:
    void Check(lxw_error error) {
        NoteNoRoom();
        if (error != LXW_NO_ERROR && Ok()) {
            Fail(error);
        }
    }
    // The library does not check its writes into its temporary files, and its later calls set
    // errno for their own reasons: the first write that found no room is noted as it comes. The
    // library runs on a thread of its own, whose errno nothing else sets.
    void NoteNoRoom() {
        if (NoRoom == 0 && FoundNoRoom(errno)) {
            NoRoom = errno;
        }
    }
    void Fail(lxw_error error) { Reason = ReasonOf(error, errno); }

    std::filesystem::path File;
    std::string TemporaryFolder;
    // The system's reason of the first write of the library's that found no room; 0 while none.
    int NoRoom = 0;
    std::vector<std::size_t> SheetRows;
    lxw_workbook* Book = nullptr;
    lxw_format* Bold = nullptr;
    std::error_code Reason;
};

// The header's width: its characters and the filter's button beside them.
std::vector<std::size_t> HeaderWidths(const std::vector<std::string_view>& header) {
    std::vector<std::size_t> widths;
    widths.reserve(header.size());
    for (const std::string_view text : header) {
        widths.push_back(CodePointCount(text) + 2);
    }
    return widths;
}

// A sheet of a header row and rows of cells, column by column; cell gives the cell of a row (from
// 0) and a column.
void WriteSheet(TWorkbook& book, const char* name, const std::vector<std::string_view>& header,
                std::size_t rows, const std::function<TCell(std::size_t, std::size_t)>& cell) {
    // The header takes the sheet's first row.
    if (rows >= LXW_ROW_MAX) {
        book.Refuse(LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE);
        return;
    }
    lxw_worksheet* sheet = book.AddSheet(name, rows + 1);
    if (sheet == nullptr) {
        return;
    }
    book.WriteHeader(sheet, header);
    std::vector<std::size_t> widths = HeaderWidths(header);
    for (std::size_t row = 0; row < rows && book.Ok(); ++row) {
        for (std::size_t column = 0; column < header.size(); ++column) {
            const TCell value = cell(row, column);
            widths[column] = std::max(widths[column], CodePointCount(value.Text));
            book.WriteCell(sheet, static_cast<lxw_row_t>(row + 1), static_cast<lxw_col_t>(column),
                           value);
        }
    }
    book.SetWidths(sheet, widths);
    book.SetFilter(sheet, static_cast<lxw_row_t>(rows), static_cast<lxw_col_t>(header.size() - 1));
    book.SetPrinting(sheet);
}

void WriteParticipants(TWorkbook& book, const TParticipantTable& table) {
    std::vector<std::string_view> header;
    header.reserve(Columns.size());
    for (const TSheetColumn& column : Columns) {
        header.emplace_back(column.Header);
    }
    WriteSheet(
        book, "Uczestnicy", header, table.Rows.size(),
        [&](std::size_t row, std::size_t column) { return Columns[column].Cell(table.Rows[row]); });
}

// The remark with its call sign and each file name decoded on their own: a Windows-1250 name joined
// to a UTF-8 one, or put into the report's own words, would make the whole text read as
// Windows-1250.
TRemark DecodedRemark(const TRemark& remark) {
    TRemark decoded{remark.Kind, DecodedText(remark.CallSign), {}};
    decoded.Files.reserve(remark.Files.size());
    for (const std::string& file : remark.Files) {
        decoded.Files.push_back(DecodedText(file));
    }
    return decoded;
}

// The remarks a sheet holds below its header, the last row kept for the count of the rest.
constexpr std::size_t ShownRemarks = LXW_ROW_MAX - 2;

// The last row of a report longer than its sheet: "… i 5 dalszych uwag."
std::string MoreRemarks(std::size_t count) {
    return "\u2026 i " + CountedWord(count, "dalsza uwaga", "dalsze uwagi", "dalszych uwag") + ".";
}

// The report, one remark a row: its kind, its call sign, its files. A report longer than the sheet
// stops at its last row, which counts the remarks left out: the participants still fit.
void WriteRemarks(TWorkbook& book, const std::vector<TRemark>& remarks) {
    if (remarks.empty()) {
        return;
    }
    const bool cut = remarks.size() > ShownRemarks + 1;
    WriteSheet(book, "Uwagi", {"Rodzaj", "Znak", "Pliki"}, cut ? ShownRemarks + 1 : remarks.size(),
               [&](std::size_t row, std::size_t column) {
                   if (cut && row == ShownRemarks) {
                       return column == 0 ? TextCell(MoreRemarks(remarks.size() - ShownRemarks))
                                          : TCell{};
                   }
                   const TRemark remark = DecodedRemark(remarks[row]);
                   switch (column) {
                   case 0:
                       return TextCell(RemarkKindName(remark.Kind));
                   case 1:
                       return TextCell(remark.CallSign);
                   default:
                       return TextCell(ListedFiles(remark.Files));
                   }
               });
}

TCell CountCell(std::size_t count) {
    return NumberCell(static_cast<double>(count), std::to_string(count));
}

// A checked log's row: its counts as numbers, the share of confirmed QSOs as a number of per
// cent with one decimal, the clock's offset in minutes when it has one.
TCell CheckCell(const TCheckRow& row, std::size_t column) {
    const TLogCounts& n = row.Counts;
    switch (column) {
    case 0:
        return TextCell(row.CallSign);
    case 1:
        return TextCell(row.File);
    case 2:
        return CountCell(n.Qsos);
    case 3:
        return CountCell(n.Confirmed);
    case 4:
        return NumberCell(static_cast<double>(PercentTenths(n.Confirmed, n.Qsos)) / 10,
                          PercentText(n.Confirmed, n.Qsos));
    case 5:
        return CountCell(n.NotInLog);
    case 6:
        return CountCell(n.BustedCall);
    case 7:
        return CountCell(n.Unique);
    case 8:
        return CountCell(n.NoPartnerLog);
    case 9:
        return CountCell(n.Dupes);
    case 10:
        return CountCell(n.OutsidePeriod);
    case 11:
        return CountCell(n.ExchangeDiffers);
    default:
        return row.Offset == 0 ? TCell{} : NumberCell(row.Offset, std::to_string(row.Offset));
    }
}

TCell QsoLineCell(const TQsoRow& row, std::size_t column) {
    const auto optional = [](const auto& value) {
        return value ? NumberCell(static_cast<double>(*value), std::to_string(*value)) : TCell{};
    };
    switch (column) {
    case 0:
        return TextCell(row.File);
    case 1:
        return CountCell(row.Line);
    case 2:
        return TextCell(row.Call);
    case 3:
        return TextCell(row.Partner);
    case 4:
        return TextCell(row.Band);
    case 5:
        return TextCell(row.Mode);
    case 6:
        return TextCell(row.Time);
    case 7:
        return TextCell(row.Status);
    case 8:
        return TextCell(row.Remarks);
    case 9:
        return TextCell(row.PartnerFile);
    case 10:
        return optional(row.PartnerLine);
    case 11:
        return optional(row.TimeDifference);
    case 12:
        return optional(row.Points);
    default:
        return TextCell(row.Multis);
    }
}

// The rows of QSO lines a sheet holds below its header.
constexpr std::size_t QsosASheet = LXW_ROW_MAX - 1;

// The check's sheets: a row for each checked log, then a row for each QSO line of every log, on
// as many sheets as they need.
void WriteCheck(TWorkbook& book, const TCheckSheets& check) {
    const std::vector<TCheckRow>& rows = check.Logs;
    std::vector<std::string_view> header;
    header.reserve(CheckColumns.size());
    for (const TCheckColumn& column : CheckColumns) {
        header.push_back(column.Heading);
    }
    WriteSheet(book, "Kontrola", header, rows.size(),
               [&](std::size_t row, std::size_t column) { return CheckCell(rows[row], column); });
    std::vector<std::string_view> qsoHeader(QsoSheetHeadings.begin(), QsoSheetHeadings.end());
    if (check.Scored) {
        qsoHeader.insert(qsoHeader.end(), QsoScoreHeadings.begin(), QsoScoreHeadings.end());
    }
    const std::size_t qsos = check.Qsos;
    std::size_t first = 0;
    for (std::size_t sheet = 1; sheet == 1 || first < qsos; ++sheet, first += QsosASheet) {
        const std::string name = sheet == 1 ? "QSO" : "QSO " + std::to_string(sheet);
        // A row's cells are asked for one by one: its texts are made once.
        std::size_t made = std::numeric_limits<std::size_t>::max();
        TQsoRow row;
        WriteSheet(book, name.c_str(), qsoHeader, std::min(QsosASheet, qsos - first),
                   [&](std::size_t index, std::size_t column) {
                       if (made != index) {
                           row = check.Qso(first + index);
                           made = index;
                       }
                       return QsoLineCell(row, column);
                   });
    }
}

// A claimed score as a number where it is one, else as the log gives it.
TCell ClaimedCell(const std::string& claimed) {
    return IsScoreNumber(claimed) ? NumberCell(std::stod(claimed), claimed) : TextCell(claimed);
}

TCell ScoreRowCell(const TScoreRow& row, std::size_t column) {
    const auto number = [](auto value) {
        return NumberCell(static_cast<double>(value), std::to_string(value));
    };
    switch (column) {
    case 0:
        return number(row.Place);
    case 1:
        return TextCell(row.Call);
    case 2:
        return TextCell(row.Category);
    case 3:
        return number(row.Qsos);
    case 4:
        return number(row.Points);
    case 5:
        return number(row.Multis);
    case 6:
        return number(row.Score);
    case 7:
        return number(row.Logged);
    case 8:
        return ClaimedCell(row.Claimed);
    case 9:
        // A number of per cent with one decimal, as the check's share of confirmed QSOs.
        if (!row.ReductionTenths) {
            return {};
        }
        return NumberCell(static_cast<double>(*row.ReductionTenths) / 10,
                          std::to_string(*row.ReductionTenths / 10) + "," +
                              std::to_string(std::abs(*row.ReductionTenths % 10)));
    default:
        return TextCell(row.File);
    }
}

void WriteScores(TWorkbook& book, const std::vector<TScoreRow>& rows) {
    const std::vector<std::string_view> header(ScoreSheetHeadings.begin(),
                                               ScoreSheetHeadings.end());
    WriteSheet(book, "Wyniki", header, rows.size(), [&](std::size_t row, std::size_t column) {
        return ScoreRowCell(rows[row], column);
    });
}

} // namespace

std::error_code TXlsxWorkbook::WriteWithSheets(const std::filesystem::path& file,
                                               const TParticipantTable& table,
                                               const std::vector<TRemark>& remarks,
                                               const TCheckSheets* check,
                                               const std::vector<TScoreRow>* scores) const {
    TWorkbook book(file);
    WriteParticipants(book, table);
    WriteRemarks(book, remarks);
    if (check != nullptr) {
        WriteCheck(book, *check);
    }
    if (scores != nullptr) {
        WriteScores(book, *scores);
    }
    return book.Close();
}

std::error_code TXlsxWorkbook::WriteWithCheck(const std::filesystem::path& file,
                                              const TParticipantTable& table,
                                              const std::vector<TRemark>& remarks,
                                              const TCheckSheets& check) const {
    return WriteWithSheets(file, table, remarks, &check, nullptr);
}

std::error_code TXlsxWorkbook::Write(const std::filesystem::path& file,
                                     const TParticipantTable& table,
                                     const std::vector<TRemark>& remarks) const {
    return WriteWithSheets(file, table, remarks, nullptr, nullptr);
}
