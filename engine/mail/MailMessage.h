// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <chrono>
#include <string>
#include <string_view>

// What a report's message says about itself.
struct TMessageHeaders {
    std::string From;      // the organiser's address, From and Reply-To
    std::string To;        // the entrant's
    std::string Subject;   // UTF-8
    std::string MessageId; // "<…@domain>"
    std::chrono::system_clock::time_point Date;
};

// The text as RFC 2047 encoded words ("=?UTF-8?B?…?="), each at most 75 characters and never
// splitting a character, folded onto lines of their own.
std::string EncodedWords(std::string_view utf8);

// The bytes as quoted-printable text with CR LF line ends: every line of the bytes (ended by LF or
// CR LF) one line, cut by soft breaks at 76 characters; a dot starting a line encoded too, so that
// no line of the message is ever taken for its end.
std::string QuotedPrintable(std::string_view bytes);

// The date as a message's Date header gives it, in UTC: "Sun, 03 Jan 2027 12:41:49 +0000".
std::string MessageDate(std::chrono::system_clock::time_point date);

// A Message-ID that no other message has: the time, a random number, the count of messages made
// so far by this program, at the sender's domain.
std::string NewMessageId(std::string_view domain);

// The whole message, headers and body, with CR LF line ends: plain UTF-8 text, quoted-printable.
std::string MailMessage(const TMessageHeaders& headers, std::string_view body);
