// SPDX-License-Identifier: GPL-3.0-or-later

#include "SyntheticFolder.h"

#include <array>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <string_view>

namespace {

// splitmix64: small, fast, and the same numbers on every compiler (unlike the std distributions).
class TRandom {
public:
    explicit TRandom(std::uint64_t seed) : State(seed) {}

    std::uint64_t Next() {
        // Adding an odd constant modulo 2^64 steps through every state before one repeats; the
        // lines below scramble only the copy z.
        std::uint64_t z = (State += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }
    // A number in [0, bound).
    std::size_t Below(std::size_t bound) { return static_cast<std::size_t>(Next() % bound); }
    // At 70 the remainders 0 to 69 pass, at 0 none does. One draw is taken whatever the percent.
    bool Chance(unsigned percent) { return Below(100) < percent; }
    // Each slot is equally likely, so an item entered twice comes twice as often, as SINGLE-OP
    // does in Operators.
    template <class T, std::size_t N> const T& Pick(const std::array<T, N>& items) {
        return items[Below(N)];
    }

private:
    std::uint64_t State;
};

// Writes a file through a large buffer; throws when the disk refuses.
class TOutputFile {
public:
    explicit TOutputFile(const std::filesystem::path& path)
        : Path(path), File(std::fopen(path.c_str(), "wb")) {
        if (File == nullptr) {
            throw std::runtime_error("cannot create " + path.string());
        }
        // The spare 4096 bytes take the append that crosses the limit, so one of that size or less
        // doesn't make the buffer reallocate.
        Buffer.reserve(BufferSize + 4096);
    }
    // File is still open here only when an exception came before Close had finished with it; what
    // is left in Buffer is then dropped, not written.
    ~TOutputFile() {
        if (File != nullptr) {
            std::fclose(File);
        }
    }
    TOutputFile(const TOutputFile&) = delete;
    TOutputFile& operator=(const TOutputFile&) = delete;

    // Counts bytes as they are buffered, so Written is what the file holds only once Close has
    // succeeded.
    void Append(std::string_view bytes) {
        Buffer.append(bytes);
        Written += bytes.size();
        if (Buffer.size() >= BufferSize) {
            Flush();
        }
    }
    // Must be called once, after the last Append: it writes the remainder, which the destructor
    // doesn't.
    std::uint64_t Close() {
        Flush();
        const int closed = std::fclose(File);
        // Cleared before the throw, since fclose gives up the stream even when it fails and the
        // destructor would close it again.
        File = nullptr;
        if (closed != 0) {
            throw std::runtime_error("cannot write " + Path.string());
        }
        return Written;
    }

private:
    static constexpr std::size_t BufferSize = 1 << 20;

    void Flush() {
        if (std::fwrite(Buffer.data(), 1, Buffer.size(), File) != Buffer.size()) {
            throw std::runtime_error("cannot write " + Path.string());
        }
        Buffer.clear();
    }

    std::filesystem::path Path;
    std::FILE* File;
    std::string Buffer;
    std::uint64_t Written = 0;
};

// An invented call sign, unique for each index: Q, a digit, then three or more letters.
std::string CallSign(std::size_t index) {
    std::string call = "Q";
    call += static_cast<char>('0' + index % 10);
    index /= 10;
    // Index 0 gives Q0AAA. After 175760 calls a fourth letter starts: index 175760 leaves 17576,
    // which is A, A, A and then B, so Q0AAAB.
    for (int letters = 0; letters < 3 || index > 0; ++letters) {
        call += static_cast<char>('A' + index % 26);
        index /= 26;
    }
    return call;
}

// Changes only A to Z, whatever the locale, and leaves the Windows-1250 bytes alone.
std::string LowerCased(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return text;
}

// Windows-1250 bytes, as Polish logs hold them: ó = F3, ł = B3, ś = 9C, ż = BF, ń = F1, ę = EA.
constexpr std::array<std::string_view, 8> FirstNames = {
    "Jan", "Piotr", "Krzysztof", "Tomasz", "Pawe\xb3", "Anna", "Ma\xb3gorzata", "Andrzej"};
constexpr std::array<std::string_view, 8> LastNames = {
    "Kowalski",    "Nowak",       "Wi\x9cniewski", "W\xf3jcik",
    "Kami\xf1ski", "Lewandowska", "Zieli\xf1ski",  "Szyma\xf1ski"};
constexpr std::array<std::string_view, 6> Streets = {
    "ul. Polna", "ul. Le\x9cna", "ul. Kr\xf3tka", "al. Lipowa", "ul. S\xb3oneczna", "os. Zielone"};
// Each entry is a six-character postal code, a space and the town; TEdiWriter::Header cuts at
// these positions. Some literals are split because a hex escape takes in every hex digit that
// follows: \xb3aw in one piece would read \xb3a as a single character.
constexpr std::array<std::string_view, 6> Towns = {"00-950 Warszawa",
                                                   "30-001 Krak\xf3w",
                                                   "80-180 Gda\xf1sk",
                                                   "50-010 Wroc\xb3"
                                                   "aw",
                                                   "60-101 Pozna\xf1",
                                                   "90-002 \xa3\xf3"
                                                   "d\x9f"};
constexpr std::array<std::string_view, 5> Categories2 = {"SINGLE-OP ALL LOW", "SINGLE-OP 40M HIGH",
                                                         "MULTI-ONE ALL HIGH", "SINGLE-OP ALL QRP",
                                                         "CHECKLOG"};
constexpr std::array<std::string_view, 4> Operators = {"SINGLE-OP", "SINGLE-OP", "MULTI-OP",
                                                       "CHECKLOG"};
constexpr std::array<std::string_view, 3> Powers = {"LOW", "HIGH", "QRP"};
constexpr std::array<std::string_view, 4> Bands = {"ALL", "80M", "40M", "20M"};

// In kHz; a frequency is Low plus 0 to Span - 1, so {1810, 28} gives 1810 to 1837. Span must not
// be 0, as Below divides by it.
struct TBand {
    unsigned Low;
    unsigned Span;
};
constexpr std::array<TBand, 6> QsoBands = {
    {{1810, 28}, {3500, 60}, {7000, 40}, {14000, 70}, {21000, 70}, {28000, 100}}};

// Writes a log's lines, each with the log's line end; a key and a value joined by the format's
// separator make a header line.
class TLineWriter {
public:
    // Keeps references, so the file and the generator must outlive the writer; both stay shared
    // with the caller, who may go on using them between lines.
    TLineWriter(TOutputFile& out, TRandom& random, bool crlf)
        : Random(random), Out(out), LineEnd(crlf ? "\r\n" : "\n") {}

    void Line(std::string_view text) {
        Out.Append(text);
        Out.Append(LineEnd);
    }
    void Joined(std::string_view key, std::string_view separator, std::string_view value) {
        std::string line(key);
        line += separator;
        line += value;
        Line(line);
    }

protected:
    TRandom& Random;

private:
    TOutputFile& Out;
    std::string_view LineEnd;
};

class TLogWriter : public TLineWriter {
public:
    using TLineWriter::TLineWriter;

    void Tag(std::string_view tag, std::string_view value) { Joined(tag, ": ", value); }

    // The index serves only to find further operators' calls. The two versions take different
    // numbers of draws, so the version also shifts what is drawn after it.
    void Header(std::size_t index, const std::string& call, unsigned version) {
        const std::string name =
            std::string(Random.Pick(FirstNames)) + " " + std::string(Random.Pick(LastNames));
        const std::string street =
            std::string(Random.Pick(Streets)) + " " + std::to_string(1 + Random.Below(120));
        const std::string email = LowerCased(call) + "@example.org";
        const std::string score = std::to_string(Random.Below(400000));
        // Three logs in ten name two more operators, 7 and 13 indexes on; calls are unique for
        // each index, so neither is the station's own.
        const std::string operators =
            Random.Chance(70) ? call
                              : call + " " + CallSign(index + 7) + " " + CallSign(index + 13);

        Tag("START-OF-LOG", version == 3 ? "3.0" : "2.0");
        Tag("CONTEST", "QSP-ZAWODY-KF");
        Tag("CALLSIGN", call);
        if (version == 3) {
            Tag("LOCATION", "DX");
            Tag("CATEGORY-OPERATOR", Random.Pick(Operators));
            Tag("CATEGORY-ASSISTED", "NON-ASSISTED");
            Tag("CATEGORY-BAND", Random.Pick(Bands));
            Tag("CATEGORY-MODE", "CW");
            Tag("CATEGORY-POWER", Random.Pick(Powers));
            Tag("CATEGORY-STATION", "FIXED");
            Tag("CATEGORY-TRANSMITTER", "ONE");
        } else {
            Tag("ARRL-SECTION", "DX");
            Tag("CATEGORY", Random.Pick(Categories2));
        }
        Tag("CLAIMED-SCORE", score);
        Tag("CLUB", "Klub Kr\xf3tkofalowc\xf3w Q-Test");
        Tag("CREATED-BY", "QLogger 1.7");
        // Cabrillo 3 spells the tag EMAIL; only some loggers write the older E-MAIL.
        Tag(version == 2 || Random.Chance(30) ? "E-MAIL" : "EMAIL", email);
        Tag("NAME", name);
        Tag("ADDRESS", street);
        Tag("ADDRESS", Random.Pick(Towns));
        if (version == 3) {
            Tag("ADDRESS-CITY", "Warszawa");
            Tag("ADDRESS-POSTALCODE", "00-950");
            Tag("ADDRESS-COUNTRY", "Poland");
        }
        Tag("OPERATORS", operators);
        Tag("SOAPBOX", "Dzi\xeakuj\xea za zawody, 73!");
    }

    void Qsos(const std::string& call, std::size_t count) {
        const bool phone = Random.Chance(25);
        const char* mode = phone ? "PH" : "CW";
        // The blank pads 59 to the width of 599, so the columns after it line up.
        const char* report = phone ? "59 " : "599";
        unsigned minute = static_cast<unsigned>(Random.Below(60));
        for (std::size_t serial = 1; serial <= count; ++serial) {
            const TBand& band = Random.Pick(QsoBands);
            const unsigned frequency = band.Low + static_cast<unsigned>(Random.Below(band.Span));
            minute += static_cast<unsigned>(Random.Below(3));
            // The hour runs from 12 to 23 and then starts again at 12 on the same date: minute 725
            // gives 725 / 60 = 12, 12 % 12 = 0 and so 12:05.
            const unsigned hour = 12 + minute / 60 % 12;
            char line[160];
            // The temporary call lives until snprintf has returned, so its c_str() stays valid.
            // %04zu is a least width; serial 10000 takes five digits.
            std::snprintf(line, sizeof line,
                          "QSO: %5u %s 2026-12-05 %02u%02u %-13s %s %04zu   %-13s %s %04zu   0",
                          frequency, mode, hour, minute % 60, call.c_str(), report, serial,
                          CallSign(Random.Below(500000)).c_str(), report, 1 + Random.Below(3000));
            Line(line);
        }
    }
};

constexpr std::array<std::string_view, 4> EdiBands = {"144 MHz", "432 MHz", "1,3 GHz", "144"};
constexpr std::array<std::string_view, 4> EdiSections = {"SINGLE", "MULTI", "6 SINGLE", "SO LP"};
constexpr std::array<std::string_view, 6> Locators = {"JO91AA", "KO02MD", "JO82KF",
                                                      "KO11AB", "JO70SA", "KN09XX"};

// An EDI log of one band: the header as loggers write it, then one record a QSO.
class TEdiWriter : public TLineWriter {
public:
    using TLineWriter::TLineWriter;

    void Value(std::string_view key, std::string_view value) { Joined(key, "=", value); }

    // The records argument must be the count later given to Records, for the totals here are
    // written before any record exists.
    void Header(std::size_t index, const std::string& call, std::size_t records) {
        // Picked once, so that the postal code and the town below come from the same entry: 00-950
        // goes with Warszawa.
        const std::string town = std::string(Random.Pick(Towns));
        Line("[REG1TEST;1]");
        Value("TName", "Zawody UKF Q-Test");
        Value("TDate", "20261205;20261206");
        Value("PCall", call);
        Value("PWWLo", Random.Pick(Locators));
        Value("PExch", "");
        Value("PAdr1", "Wzg\xf3rze 1");
        Value("PSect", Random.Pick(EdiSections));
        Value("PBand", Random.Pick(EdiBands));
        Value("PClub", "Q-Test");
        Value("RName",
              std::string(Random.Pick(FirstNames)) + " " + std::string(Random.Pick(LastNames)));
        Value("RCall", call);
        Value("RAdr1",
              std::string(Random.Pick(Streets)) + " " + std::to_string(1 + Random.Below(120)));
        Value("RAdr2", "");
        Value("RPoCo", town.substr(0, 6));
        Value("RCity", town.substr(7));
        Value("RCoun", "Polska");
        Value("RPhon", "");
        // Most loggers put an e-mail address in the mailbox field.
        Value("RHBBS", Random.Chance(85) ? LowerCased(call) + "@example.org" : call);
        Value("MOpe1", Random.Chance(70) ? call : call + ";" + CallSign(index + 7));
        Value("MOpe2", Random.Chance(80) ? "" : CallSign(index + 13));
        Value("STXEq", "QRig 100");
        Value("SPowe", "100");
        Value("SRXEq", "QRig 100");
        Value("SAnte", "9 el. yagi");
        Value("SAntH", "12;420");
        Value("CQSOs", std::to_string(records) + ";1");
        // The claim is 180 a record, 18000 for 100, and not a sum of the numbers Records draws;
        // CToSc repeats it.
        Value("CQSOP", std::to_string(records * 180));
        Value("CWWLs", "24;0;1");
        Value("CWWLB", "0");
        Value("CExcs", "0;0;1");
        Value("CExcB", "0");
        Value("CDXCs", "3;0;1");
        Value("CDXCB", "0");
        Value("CToSc", std::to_string(records * 180));
        Value("CODXC", CallSign(Random.Below(500000)) + ";" + std::string(Random.Pick(Locators)) +
                           ";" + std::to_string(300 + Random.Below(600)));
        Line("[Remarks]");
        Line("Dzi\xeakuj\xea za zawody, 73!");
    }

    void Records(std::size_t count) {
        Line("[QSORecords;" + std::to_string(count) + "]");
        unsigned minute = static_cast<unsigned>(Random.Below(60));
        for (std::size_t serial = 1; serial <= count; ++serial) {
            minute += static_cast<unsigned>(Random.Below(3));
            // As in TLogWriter::Qsos, but from 14 to 23: minute 605 gives 14:05 again, with the
            // date unchanged.
            const unsigned hour = 14 + minute / 60 % 10;
            char line[160];
            std::snprintf(line, sizeof line, "261205;%02u%02u;%s;1;59;%03zu;59;%03zu;;%s;%zu;;;;",
                          hour % 24, minute % 60, CallSign(Random.Below(500000)).c_str(), serial,
                          1 + Random.Below(900), std::string(Random.Pick(Locators)).c_str(),
                          1 + Random.Below(900));
            Line(line);
        }
    }
};

// Takes one draw: a quarter of the names end in .CBR, a quarter in -cabrillo.log, half in plain
// .log. Each begins with the call, which keeps logs of different indexes apart.
std::string LogFileName(const std::string& call, TRandom& random) {
    switch (random.Below(4)) {
    case 0:
        return call + ".CBR";
    case 1:
        return LowerCased(call) + "-cabrillo.log";
    default:
        return LowerCased(call) + ".log";
    }
}

// The name, the line end, the version, the contents and the ending are drawn in this order from
// the shared generator, so moving a statement changes this log and those after it.
std::uint64_t WriteLog(const std::filesystem::path& folder, std::size_t index, std::size_t qsos,
                       TRandom& random) {
    const std::string call = CallSign(index);
    TOutputFile out(folder / LogFileName(call, random));
    TLogWriter log(out, random, random.Chance(65));
    log.Header(index, call, random.Chance(70) ? 3 : 2);
    log.Qsos(call, qsos);
    if (random.Chance(95)) {
        log.Line("END-OF-LOG:");
    } else {
        // Goes past log.Line, which would add the line end: one log in twenty stops right after
        // the colon.
        out.Append("END-OF-LOG:");
    }
    return out.Close();
}

std::uint64_t WriteEdiLog(const std::filesystem::path& folder, std::size_t index, std::size_t qsos,
                          TRandom& random) {
    const std::string call = CallSign(index);
    TOutputFile out(folder / (random.Chance(50) ? LowerCased(call) + "_144.edi" : call + ".EDI"));
    TEdiWriter log(out, random, random.Chance(85));
    log.Header(index, call, qsos);
    log.Records(qsos);
    return out.Close();
}

void WriteOtherFile(const std::filesystem::path& folder, std::size_t index, TRandom& random) {
    static constexpr std::array<std::string_view, 4> Names = {"regulamin", "wyniki", "zgloszenia",
                                                              "notatki"};
    static constexpr std::array<std::string_view, 3> Extensions = {".txt", ".xls", ".csv"};
    // Index 5 gives Names[1] and 5 / 4 = 1, so wyniki1; the pair is unique for each index,
    // whatever the extension. The 4 must stay the size of Names.
    std::string name = std::string(Names[index % Names.size()]) + std::to_string(index / 4) +
                       std::string(random.Pick(Extensions));
    TOutputFile out(folder / name);
    std::string bytes;
    for (std::size_t i = 0; i < 4096; ++i) {
        bytes += static_cast<char>(random.Below(256));
    }
    out.Append(bytes);
    out.Close();
}

} // namespace

std::uint64_t WriteSyntheticFolder(const std::filesystem::path& folder, const TFolderShape& shape,
                                   std::uint64_t seed) {
    // Makes folder too, as the parent; the files all go into folder itself and none into archiwum.
    std::filesystem::create_directories(folder / "archiwum");
    TRandom random(seed);
    std::uint64_t bytes = 0;
    // Runs on through large and small logs, so no two share a call or a file name.
    std::size_t index = 0;
    const auto write = shape.Edi ? WriteEdiLog : WriteLog;
    for (std::size_t i = 0; i < shape.LargeLogs; ++i) {
        bytes += write(folder, index++, shape.LargeLogQsos, random);
    }
    for (std::size_t i = 0; i < shape.SmallLogs; ++i) {
        const std::size_t mean = shape.SmallLogQsos;
        // Three quarters of the mean plus up to half of it: 100 gives 75 to 125. The + 1 includes
        // the upper end and keeps Below from dividing by zero when the mean is 0 or 1.
        bytes += write(folder, index++, mean - mean / 4 + random.Below(mean / 2 + 1), random);
    }
    for (std::size_t i = 0; i < shape.OtherFiles; ++i) {
        // Their bytes are not added, so the total is that of the logs alone.
        WriteOtherFile(folder, i, random);
    }
    return bytes;
}
