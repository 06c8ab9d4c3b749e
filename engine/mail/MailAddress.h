// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string_view>

// Whether the text is one plain address, "name@domain": ASCII, no space, no control byte, none of
// the characters that would make it more than one address or more than an address in a header.
bool IsMailAddress(std::string_view text);

// The address's domain, after its last "@".
std::string_view DomainOf(std::string_view address);
