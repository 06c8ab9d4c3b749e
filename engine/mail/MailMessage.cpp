// SPDX-License-Identifier: GPL-3.0-or-later

#include "MailMessage.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <random>

namespace {

// The bytes as base64.
std::string Base64(std::string_view bytes) {
    constexpr std::string_view digits =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const auto byte = [&](std::size_t at) -> std::uint32_t {
            // Bytes past the end count as 0, which fills up the last group. The cast keeps a byte
            // of 0x80 or more from being sign-extended over its neighbours in the group.
            return at < bytes.size() ? static_cast<unsigned char>(bytes[at]) : 0U;
        };
        const std::uint32_t group = (byte(i) << 16) | (byte(i + 1) << 8) | byte(i + 2);
        text += digits[(group >> 18) & 0x3F];
        text += digits[(group >> 12) & 0x3F];
        // Each missing byte of the last group becomes "=": "M" alone gives "TQ==" and "Ma" gives
        // "TWE=".
        text += i + 1 < bytes.size() ? digits[(group >> 6) & 0x3F] : '=';
        text += i + 2 < bytes.size() ? digits[group & 0x3F] : '=';
    }
    return text;
}

// Whether the byte continues a UTF-8 character.
bool Continues(char c) {
    // Continuation bytes are 0x80 to 0xBF, those whose top two bits are 10.
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The byte as "=XX".
std::string Encoded(unsigned char byte) {
    constexpr std::string_view hex = "0123456789ABCDEF";
    return {'=', hex[byte >> 4], hex[byte & 0x0F]};
}

// One line of the bytes, without its end, as quoted-printable lines.
void AppendQuotedLine(std::string& text, std::string_view line) {
    // 75 characters and a soft break's "=" make the longest line.
    constexpr std::size_t widest = 75;
    std::size_t width = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const auto byte = static_cast<unsigned char>(line[i]);
        const bool space = byte == ' ' || byte == '\t';
        // A space that ends a line would be lost on the way.
        const bool literal =
            (byte >= 33 && byte <= 126 && byte != '=') || (space && i + 1 < line.size());
        // "=" starts an escape, so it has to be escaped itself, as "=3D"; a UTF-8 "ł" becomes
        // "=C5=82".
        std::string piece = literal ? std::string(1, static_cast<char>(byte)) : Encoded(byte);
        // The piece is tested whole, so a soft break cannot fall inside an "=XX": at width 73 such
        // a piece would reach 76 and moves to the next line.
        if (width + piece.size() > widest) {
            text += "=\r\n";
            width = 0;
        }
        // Must come after the wrap above, which may just have put this dot at the start of a line.
        // The longer piece still fits, as the line is empty.
        if (width == 0 && byte == '.') {
            piece = Encoded(byte);
        }
        text += piece;
        width += piece.size();
    }
    text += "\r\n";
}

} // namespace

std::string EncodedWords(std::string_view utf8) {
    // 45 bytes make 60 base64 characters: with "=?UTF-8?B?" and "?=", 72 of the 75 allowed.
    constexpr std::size_t piece = 45;
    std::string text;
    std::size_t start = 0;
    while (start < utf8.size()) {
        std::size_t end = std::min(start + piece, utf8.size());
        // Steps back to the start of a character: if a two-byte one fills bytes 44 and 45, the cut
        // moves from 45 to 44. The start + 1 bound leaves at least one byte in the piece, so the
        // loop advances even through malformed input.
        while (end < utf8.size() && end > start + 1 && Continues(utf8[end])) {
            --end;
        }
        if (!text.empty()) {
            // A line end followed by a space continues the header. Readers drop the white space
            // between neighbouring encoded words, so the pieces join up without a gap.
            text += "\r\n ";
        }
        text += "=?UTF-8?B?" + Base64(utf8.substr(start, end - start)) + "?=";
        start = end;
    }
    return text;
}

std::string QuotedPrintable(std::string_view bytes) {
    std::string text;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        // Taken before end is moved back: in "a\r\nb" the LF is at 2, so next is 3, and end then
        // drops to 1 to leave out the CR. A last line without LF still gets its CR LF from
        // AppendQuotedLine.
        const std::size_t next = end == std::string_view::npos ? bytes.size() : end + 1;
        end = end == std::string_view::npos ? bytes.size() : end;
        if (end > start && bytes[end - 1] == '\r') {
            --end;
        }
        AppendQuotedLine(text, bytes.substr(start, end - start));
        start = next;
    }
    return text;
}

std::string MessageDate(std::chrono::system_clock::time_point date) {
    constexpr std::array<const char*, 7> days = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    constexpr std::array<const char*, 12> months = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                    "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // Rounds down rather than towards zero, so the time of day stays positive for dates before
    // 1970 too.
    const auto day = std::chrono::floor<std::chrono::days>(date);
    const std::chrono::year_month_day ymd(day);
    const std::chrono::hh_mm_ss time(std::chrono::floor<std::chrono::seconds>(date - day));
    std::array<char, 40> text{};
    // The names come from the tables, since the header needs English ones whatever the locale.
    // Weekdays count from Sunday as 0, but months from 1, hence the - 1.
    std::snprintf(text.data(), text.size(), "%s, %02u %s %d %02d:%02d:%02d +0000",
                  days[std::chrono::weekday(day).c_encoding()], static_cast<unsigned>(ymd.day()),
                  months[static_cast<unsigned>(ymd.month()) - 1], static_cast<int>(ymd.year()),
                  static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()));
    return text.data();
}

std::string NewMessageId(std::string_view domain) {
    // Atomic, so that calls from several threads get different numbers; two IDs made in the same
    // microsecond still differ by it.
    static std::atomic<std::uint64_t> made{0};
    // Drawn once per process, to keep apart two runs whose time and count happen to agree.
    static const std::uint64_t random = [] {
        std::random_device device;
        return (std::uint64_t{device()} << 32) | device();
    }();
    const auto now = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::system_clock::now().time_since_epoch());
    // The longest text is 66 characters: 16 hex digits, 16 more, 20 decimal digits and 14 fixed
    // characters. The domain is added outside the buffer, so its length cannot cut the ID short.
    std::array<char, 80> text{};
    std::snprintf(text.data(), text.size(), "<%llx.%016llx.%llu.zestawnik@",
                  static_cast<unsigned long long>(now.count()),
                  static_cast<unsigned long long>(random), static_cast<unsigned long long>(++made));
    return text.data() + std::string(domain) + ">";
}

// From, To and MessageId go in as they stand, so the caller must pass them without line ends; only
// the subject is encoded.
std::string MailMessage(const TMessageHeaders& headers, std::string_view body) {
    std::string message = "Date: " + MessageDate(headers.Date) + "\r\n";
    message += "From: " + headers.From + "\r\n";
    message += "Reply-To: " + headers.From + "\r\n";
    message += "To: " + headers.To + "\r\n";
    message += "Subject: " + EncodedWords(headers.Subject) + "\r\n";
    message += "Message-ID: " + headers.MessageId + "\r\n";
    message += "MIME-Version: 1.0\r\n";
    message += "Content-Type: text/plain; charset=UTF-8\r\n";
    message += "Content-Transfer-Encoding: quoted-printable\r\n";
    // The empty line ends the headers; whatever follows it is body.
    message += "\r\n";
    message += QuotedPrintable(body);
    return message;
}
