// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ContestRules.h"
#include "LogScore.h"
#include "ScoreLookup.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Where both stations of one QSO are, and each side's properties, as the rules name them.
class TQsoProperties {
public:
    // The station's place and WPX prefix are the log's, found once for all its QSOs; they, the
    // station and the QSO must outlive the properties.
    TQsoProperties(const TContestRules& rules, const TScoredStation& station,
                   const TCallPlace& myPlace, const std::string& myPrefix, const TScoredQso& qso,
                   const TScoreLookup& lookup);

    const TCallPlace& MyPlace() const { return Mine; }
    const TCallPlace& TheirPlace() const { return *Theirs; }
    bool Placed() const { return TheirsPlaced; }
    // The station's WPX prefix and the partner's, upper case.
    const std::string& MyPrefix() const { return MyWpx; }
    const std::string& TheirPrefix() const;

    // A property of the partner's side (their exchange, their call), empty when it has none.
    // Their exchange is read only for a property it can give.
    std::string Their(std::string_view property) const;
    // The same property of the station's own side.
    std::string My(std::string_view property) const;

private:
    const TContestRules& Rules;
    const TScoredStation& Station;
    const TScoredQso& Qso;
    const TScoreLookup& Lookup;
    const TCallPlace& Mine;
    // The table's place of their call, or their own one where the QSO says where they are.
    const TCallPlace* Theirs = &TheirOwn;
    TCallPlace TheirOwn;
    bool TheirsPlaced = false;
    const std::string& MyWpx;
    // Found when first asked for: most rules ask for neither.
    mutable std::optional<std::string> TheirWpx;
    mutable std::optional<std::map<std::string, std::string, std::less<>>> Received;

    // Their exchange, by property.
    const std::map<std::string, std::string, std::less<>>& ReceivedFields() const;

    std::string FromSource(const TPropertyDefinition& definition) const;
};

// Whether any rule asks for a property that the received exchange gives: if not, a QSO's exchange
// need not be read.
bool UsesReceivedExchange(const TContestRules& rules);
// The scoring rules that ask for such a property: none where the rules define no exchange.
std::vector<const TScoringRule*> ExchangeReadingRules(const TContestRules& rules);

// The working condition a call carries after a '/', lower case ("p", "m", "qrp"), or empty.
std::string WorkingCondition(std::string_view call);

// Their exchange fields by property: each field's value given to the first of its properties that
// takes it, by the exchange definition that fits the two stations best.
std::map<std::string, std::string, std::less<>>
ReceivedExchange(const TContestRules& rules, const TCallPlace& mine, const TCallPlace& theirs,
                 std::string_view theirCall, const std::vector<std::string>& fields,
                 const TScoreLookup& lookup);
