// SPDX-License-Identifier: GPL-3.0-or-later

#include "RulesFile.h"
#include "RulesBands.h"
#include "ScoreText.h"

#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <initializer_list>
#include <iterator>

namespace {

using TKeys = std::initializer_list<std::string_view>;

// Reads one file's YAML tree into the rules, naming the file and the line in every failure.
class TRulesReader {
public:
    // Only a reference to the name is kept, so the string must outlive the reader. ParseRules
    // meets this by using the reader within a single expression.
    explicit TRulesReader(const std::string& fileName) : FileName(fileName) {}

    TContestRules Read(const YAML::Node& root) const;

private:
    const std::string& FileName;

    [[noreturn]] void Fail(std::string_view sentence, const YAML::Node& where) const {
        throw TRulesError(std::string(sentence) + " w pliku zasad " + FileName + ", wiersz " +
                          std::to_string(where.Mark().line + 1) + ".");
    }
    // Being noreturn, this can end Flag and BandRule after their last accepted word without a
    // return value there.
    [[noreturn]] void BadValue(std::string_view key, const YAML::Node& where) const {
        Fail("Zła wartość klucza '" + std::string(key) + "'", where);
    }

    // Calls read(key, value) for each key of a mapping (nothing for an empty value), after
    // checking that every key is one of known.
    template <typename TRead>
    void EachKey(const YAML::Node& map, std::string_view what, TKeys known, TRead read) const {
        // A section written with nothing after its colon parses as null; it counts as absent, and
        // the caller's object keeps its defaults.
        if (map.IsNull()) {
            return;
        }
        if (!map.IsMap()) {
            BadValue(what, map);
        }
        for (const auto& entry : map) {
            // A key that is itself a list or mapping has no scalar text, so it gives an empty
            // string and is refused below as unknown.
            const std::string key = entry.first.Scalar();
            // The name is checked before the value is looked at, so a misspelled key is refused
            // even when nothing follows it. The readers' lambdas depend on this check: their last
            // branch takes whatever key is left, without testing it.
            if (std::find(known.begin(), known.end(), key) == known.end()) {
                Fail("Nieznany klucz '" + key + "'", entry.first);
            }
            // Null values never reach read, so "points:" with nothing after it leaves the field at
            // its default instead of failing as a number.
            if (!entry.second.IsNull()) {
                read(key, entry.second);
            }
        }
    }
    // Calls read(item) for each item of a sequence; an empty value has none.
    template <typename TRead>
    void EachItem(const YAML::Node& list, std::string_view key, TRead read) const {
        if (list.IsNull()) {
            return;
        }
        // A single scalar is not taken as a list of one: "bands: 40m" fails, "bands: [40m]" is
        // read.
        if (!list.IsSequence()) {
            BadValue(key, list);
        }
        for (const auto& item : list) {
            read(item);
        }
    }

    // A null node is not a scalar and is refused too. EachKey already drops nulls among a
    // mapping's values, so this matters mostly for list items: the second item of "[sp, ~]" stops
    // the reading.
    std::string Text(const YAML::Node& node, std::string_view key) const {
        if (!node.IsScalar()) {
            BadValue(key, node);
        }
        // The text is returned as written, with no YAML type applied, so a mode or country spelled
        // "no" stays "no" and does not become a boolean.
        return node.Scalar();
    }
    // Reads a whole decimal int and nothing else. "12" and "-5" are read; "+5", "3.5", "3 pts", an
    // empty text and a number too large for int are refused.
    int Number(const YAML::Node& node, std::string_view key) const {
        const std::string text = Text(node, key);
        int value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // from_chars stops at the first character that does not fit and reports success, so "3.5"
        // would pass as 3 without the test that the end was reached.
        if (error != std::errc{} || end != text.data() + text.size()) {
            BadValue(key, node);
        }
        return value;
    }
    // Accepts the usual YAML boolean words in any letter case. It compares the text itself, so a
    // quoted "yes" counts the same as a plain one.
    bool Flag(const YAML::Node& node, std::string_view key) const {
        const std::string text = LowerAscii(Text(node, key));
        if (text == "true" || text == "yes" || text == "on") {
            return true;
        }
        if (text == "false" || text == "no" || text == "off") {
            return false;
        }
        BadValue(key, node);
    }
    // A list of scalars, lower-cased where its values ignore letter case.
    TValueList List(const YAML::Node& node, std::string_view key, bool lower = true) const {
        // Order and repeated values are kept as in the file. An empty value gives an empty list,
        // while an item that is not a scalar is reported under the list's own key.
        TValueList values;
        EachItem(node, key, [&](const YAML::Node& item) {
            const std::string value = Text(item, key);
            values.push_back(lower ? LowerAscii(value) : value);
        });
        return values;
    }
    // The names are lower-cased by List before RulesBandName sees them. Categories, scoring rules
    // and the file's own band list all come through here, so their bands are named in one way.
    TValueList Bands(const YAML::Node& node, std::string_view key) const {
        TValueList bands = List(node, key);
        for (std::string& band : bands) {
            band = RulesBandName(band);
        }
        return bands;
    }
    // Serves both the band_rule of one scoring rule and the qso_band_rule of the whole contest, so
    // the two accept the same three words.
    TBandRule BandRule(const YAML::Node& node, std::string_view key) const {
        const std::string text = LowerAscii(Text(node, key));
        if (text == "once") {
            return TBandRule::Once;
        }
        if (text == "once_per_band") {
            return TBandRule::OncePerBand;
        }
        if (text == "once_per_band_and_mode") {
            return TBandRule::OncePerBandAndMode;
        }
        BadValue(key, node);
    }

    // Sections whose values no score depends on: their keys are checked, nothing is kept.
    void Unused(const YAML::Node& list, std::string_view key, TKeys known) const {
        // Each item must be a mapping with known keys, or empty. The values are not examined, not
        // even for their form, so a number where a list might be expected passes.
        EachItem(list, key, [&](const YAML::Node& item) {
            EachKey(item, key, known, [](const std::string&, const YAML::Node&) {});
        });
    }

    TCategory Category(const YAML::Node& node) const;
    TPropertyDefinition Property(const YAML::Node& node) const;
    TExchangeDefinition Exchange(const YAML::Node& node) const;
    TScoringRule Rule(const YAML::Node& node) const;
    TPropertyConstraint Constraint(const YAML::Node& node) const;
    void Scoring(const YAML::Node& node, TContestRules& rules) const;
    TCheckingRules Checking(const YAML::Node& node) const;
    TStatusCost Cost(const YAML::Node& node, std::string_view key) const;
    TRulesExample Example(const YAML::Node& node) const;
    TExampleQso ExampleQso(const YAML::Node& node) const;
};

// Keys absent from the item leave their fields as TCategory sets them. The name keeps its letter
// case because it is text to show; the other texts are lower-cased for comparing.
TCategory TRulesReader::Category(const YAML::Node& node) const {
    TCategory category;
    EachKey(node, "categories",
            {"name", "operator_mode", "tx", "power", "band_count", "bands", "modes", "assisted",
             "overlay", "score_mode", "duration"},
            [&](const std::string& key, const YAML::Node& value) {
                if (key == "name") {
                    category.Name = Text(value, key);
                } else if (key == "bands") {
                    category.Bands = Bands(value, key);
                } else if (key == "modes") {
                    category.Modes = List(value, key);
                } else if (key == "assisted") {
                    category.Assisted = Flag(value, key);
                } else {
                    // The seven single-word keys share this branch, and the chain below picks the
                    // field to assign. Duration is the final alternative without a test, so a key
                    // added to the known list but not to the chain would overwrite it.
                    const std::string text = LowerAscii(Text(value, key));
                    (key == "operator_mode" ? category.OperatorMode
                     : key == "tx"          ? category.Tx
                     : key == "power"       ? category.Power
                     : key == "band_count"  ? category.BandCount
                     : key == "overlay"     ? category.Overlay
                     : key == "score_mode"  ? category.ScoreMode
                                            : category.Duration) = text;
                }
            });
    return category;
}

TPropertyDefinition TRulesReader::Property(const YAML::Node& node) const {
    TPropertyDefinition property;
    EachKey(node, "properties", {"name", "label", "values", "expression", "source", "member_of"},
            [&](const std::string& key, const YAML::Node& value) {
                if (key == "values") {
                    // The false keeps the values' letter case, unlike most lists of this reader.
                    // The return is needed because the assignment below would otherwise store this
                    // key's value in MemberOf, and Text would refuse a list anyway.
                    property.Values = List(value, key, false);
                    return;
                }
                (key == "name"         ? property.Name
                 : key == "label"      ? property.Label
                 : key == "expression" ? property.Expression
                 : key == "source"     ? property.Source
                                       : property.MemberOf) = Text(value, key);
            });
    return property;
}

TExchangeDefinition TRulesReader::Exchange(const YAML::Node& node) const {
    TExchangeDefinition exchange;
    EachKey(node, "exchange",
            {"my_continent", "my_country", "their_continent", "their_country",
             "their_working_condition", "additional_weight", "fields"},
            [&](const std::string& key, const YAML::Node& value) {
                if (key == "additional_weight") {
                    exchange.AdditionalWeight = Number(value, key);
                } else if (key == "fields") {
                    // The value is a list of lists: "fields: [[a, b], [c]]" gives two entries, the
                    // first with two names. A bare name among the items is refused because List
                    // wants a sequence; an empty item adds an empty list.
                    EachItem(value, key, [&](const YAML::Node& field) {
                        exchange.Fields.push_back(List(field, key));
                    });
                } else {
                    (key == "my_continent"      ? exchange.MyContinent
                     : key == "my_country"      ? exchange.MyCountry
                     : key == "their_continent" ? exchange.TheirContinent
                     : key == "their_country"   ? exchange.TheirCountry
                                              : exchange.TheirWorkingCondition) = List(value, key);
                }
            });
    return exchange;
}

// Takes one item of a rule's property_constraints. The bounds min and max are kept as text, so a
// bound that is no number is not refused here.
TPropertyConstraint TRulesReader::Constraint(const YAML::Node& node) const {
    TPropertyConstraint constraint;
    EachKey(node, "property_constraints",
            {"name", "min", "max", "my_value", "my_value_empty", "my_value_not_empty",
             "their_value", "their_value_empty", "their_value_not_empty", "same", "other"},
            [&](const std::string& key, const YAML::Node& value) {
                if (key == "name" || key == "min" || key == "max") {
                    (key == "name"  ? constraint.Name
                     : key == "min" ? constraint.Min
                                    : constraint.Max) = Text(value, key);
                } else if (key == "my_value" || key == "their_value") {
                    // Compared with values trimmed and lower-cased, as the QSO's are.
                    (key == "my_value" ? constraint.MyValue : constraint.TheirValue) =
                        LowerAscii(TrimBlanks(Text(value, key)));
                } else {
                    (key == "my_value_empty"          ? constraint.MyValueEmpty
                     : key == "my_value_not_empty"    ? constraint.MyValueNotEmpty
                     : key == "their_value_empty"     ? constraint.TheirValueEmpty
                     : key == "their_value_not_empty" ? constraint.TheirValueNotEmpty
                     : key == "same"                  ? constraint.Same
                                                      : constraint.Other) = Flag(value, key);
                }
            });
    return constraint;
}

TScoringRule TRulesReader::Rule(const YAML::Node& node) const {
    TScoringRule rule;
    // The line where the rule begins is kept in the result, counted from 1, because the YAML tree
    // is gone once ParseRules returns.
    rule.Line = static_cast<std::size_t>(node.Mark().line) + 1;
    EachKey(node, "scoring",
            {"my_continent", "my_country", "my_prefix", "my_working_condition", "their_continent",
             "their_country", "their_prefix", "their_working_condition", "bands", "property",
             "except", "property_constraints", "band_rule", "additional_weight", "value",
             "value_of_property", "factor", "bonus"},
            [&](const std::string& key, const YAML::Node& value) {
                // The keys are sorted by the form of their values: bands, plain text, lists,
                // nested constraints, the band rule, numbers. What remains are the eight lists of
                // the two stations' places, handled last.
                if (key == "bands") {
                    rule.Bands = Bands(value, key);
                } else if (key == "property" || key == "value_of_property") {
                    (key == "property" ? rule.Property : rule.ValueOfProperty) = Text(value, key);
                } else if (key == "except") {
                    rule.Except = List(value, key);
                } else if (key == "property_constraints") {
                    // Constraints are appended in the file's order, and an error in one is
                    // reported at its own line, not at the line where the rule starts.
                    EachItem(value, key, [&](const YAML::Node& item) {
                        rule.PropertyConstraints.push_back(Constraint(item));
                    });
                } else if (key == "band_rule") {
                    rule.BandRule = BandRule(value, key);
                } else if (key == "additional_weight" || key == "value" || key == "factor" ||
                           key == "bonus") {
                    (key == "additional_weight" ? rule.AdditionalWeight
                     : key == "value"           ? rule.Value
                     : key == "factor"          ? rule.Factor
                                                : rule.Bonus) = Number(value, key);
                } else {
                    // Prefixes and working conditions are compared upper- and lower-cased.
                    const bool prefix = key == "my_prefix" || key == "their_prefix";
                    // All eight lists arrive lower-cased, which is already the right form for
                    // continents, countries and working conditions; only the two prefix lists need
                    // the step below.
                    TValueList list = List(value, key);
                    if (prefix) {
                        for (std::string& item : list) {
                            // These three words are markers and not prefixes, so they must stay in
                            // lower case to be recognised: [Not, sp, hf] becomes "not", "SP",
                            // "HF".
                            if (item != "same" && item != "other" && item != "not") {
                                item = UpperAscii(item);
                            }
                        }
                    }
                    (key == "my_continent"           ? rule.MyContinent
                     : key == "my_country"           ? rule.MyCountry
                     : key == "my_prefix"            ? rule.MyPrefix
                     : key == "my_working_condition" ? rule.MyWorkingCondition
                     : key == "their_continent"      ? rule.TheirContinent
                     : key == "their_country"        ? rule.TheirCountry
                     : key == "their_prefix"         ? rule.TheirPrefix
                                             : rule.TheirWorkingCondition) = std::move(list);
                }
            });
    return rule;
}

// Writes straight into the contest's rules instead of returning a value, since the section has no
// type of its own: its four keys fill separate fields of TContestRules.
void TRulesReader::Scoring(const YAML::Node& node, TContestRules& rules) const {
    EachKey(node, "scoring", {"qsos", "qso_band_rule", "multis", "multi_operation"},
            [&](const std::string& key, const YAML::Node& value) {
                if (key == "qsos" || key == "multis") {
                    // QSO rules and multiplier rules have the same form, so Rule reads both and
                    // only the target list differs. The file's order is kept in each.
                    auto& list = key == "qsos" ? rules.QsoRules : rules.MultiRules;
                    EachItem(value, key,
                             [&](const YAML::Node& item) { list.push_back(Rule(item)); });
                } else if (key == "qso_band_rule") {
                    rules.QsoBandRule = BandRule(value, key);
                } else {
                    const std::string text = LowerAscii(Text(value, key));
                    // Only "add" changes the setting. "multiply" and an empty quoted text leave it
                    // as TContestRules sets it, and other words are refused.
                    if (text == "add") {
                        rules.MultiOperation = TMultiOperation::Add;
                    } else if (text != "multiply" && !text.empty()) {
                        BadValue(key, value);
                    }
                }
            });
}

// A key's position here is its index in checking.Costs, so the order must match that of the
// statuses the costs belong to. Swapping two keys would compile and silently exchange their costs.
constexpr std::string_view StatusKeys[CheckStatusCount] = {
    "not_in_log", "busted_call",    "unique",         "no_log",
    "dupe",       "outside_period", "exchange_error", "clock_offset",
};

// A cost is either a single word or a mapping with one key. "unique: remove" gives Remove with N
// 0; "dupe: {penalty: 3}" gives Penalty with N 3. The key is the status, used in messages and to
// allow count_if_in_logs.
TStatusCost TRulesReader::Cost(const YAML::Node& node, std::string_view key) const {
    if (node.IsScalar()) {
        const std::string word = LowerAscii(node.Scalar());
        if (word == "count" || word == "remove") {
            return {word == "count" ? TStatusCost::TKind::Count : TStatusCost::TKind::Remove, 0};
        }
        BadValue(key, node);
    }
    // Exactly one entry is required, because only the first is read below; a second, such as a
    // penalty beside points, would otherwise be ignored without a word.
    if (!node.IsMap() || node.size() != 1) {
        BadValue(key, node);
    }
    const auto entry = *node.begin();
    const std::string kind = entry.first.Scalar();
    TStatusCost cost;
    if (kind == "points") {
        cost.Kind = TStatusCost::TKind::Points;
    } else if (kind == "penalty") {
        cost.Kind = TStatusCost::TKind::Penalty;
    } else if (kind == "count_if_in_logs" && key == "no_log") {
        // This kind belongs to no_log alone. Under another status the same word falls through to
        // the failure below and is reported as an unknown key.
        cost.Kind = TStatusCost::TKind::CountIfInLogs;
    } else {
        Fail("Nieznany klucz '" + kind + "'", entry.first);
    }
    // The number is checked under the kind's name, so the message says 'points' or 'penalty' and
    // not the status. This value did not pass through EachKey, so a missing number is refused here
    // instead of being skipped.
    cost.N = Number(entry.second, kind);
    return cost;
}

// "YYYY-MM-DDTHH:MM", as the check's period is written.
bool IsMoment(std::string_view text) {
    // Each 'd' stands for one digit and every other character for itself: "2024-03-09T15:00" fits,
    // "2024-3-9T15:00" is too short. The lengths are compared first because std::equal would
    // otherwise read past the end of a shorter text.
    constexpr std::string_view Form = "dddd-dd-ddTdd:dd";
    return text.size() == Form.size() &&
           std::equal(Form.begin(), Form.end(), text.begin(), [](char form, char c) {
               return form == 'd' ? c >= '0' && c <= '9' : form == c;
           });
}

// Each part of the section may be left out, and the matching fields then keep the defaults of
// TCheckingRules. That also holds for a period with only a start or only an end.
TCheckingRules TRulesReader::Checking(const YAML::Node& node) const {
    TCheckingRules checking;
    EachKey(node, "checking", {"period", "time_window", "repeat", "costs"},
            [&](const std::string& key, const YAML::Node& value) {
                if (key == "period") {
                    EachKey(value, key, {"start", "end"},
                            [&](const std::string& end, const YAML::Node& moment) {
                                // Here end is the name of the key being read, "start" or "end",
                                // and not only the closing moment. The moment is kept as text; its
                                // fixed width makes two such texts compare in order of time.
                                const std::string text = Text(moment, end);
                                if (!IsMoment(text)) {
                                    BadValue(end, moment);
                                }
                                (end == "start" ? checking.PeriodStart : checking.PeriodEnd) = text;
                            });
                } else if (key == "time_window" || key == "repeat") {
                    const int minutes = Number(value, key);
                    // Number accepts a minus sign, so negative minutes have to be refused
                    // separately; zero is allowed.
                    if (minutes < 0) {
                        BadValue(key, value);
                    }
                    (key == "time_window" ? checking.TimeWindow : checking.Repeat) = minutes;
                } else {
                    // The names listed here must be the same as those in StatusKeys. One added
                    // only here would pass the check but not be found below, and the index would
                    // point past the last status.
                    EachKey(
                        value, key,
                        TKeys{"not_in_log", "busted_call", "unique", "no_log", "dupe",
                              "outside_period", "exchange_error", "clock_offset"},
                        [&](const std::string& status, const YAML::Node& cost) {
                            const auto index = static_cast<std::size_t>(
                                std::find(std::begin(StatusKeys), std::end(StatusKeys), status) -
                                std::begin(StatusKeys));
                            // Statuses the file does not mention, or gives no value for, keep
                            // their default cost, since this assignment is never reached for them.
                            checking.Costs[index] = Cost(cost, status);
                        });
                }
            });
    return checking;
}

TExampleQso TRulesReader::ExampleQso(const YAML::Node& node) const {
    TExampleQso qso;
    // CheckRulesExamples reports this line when the QSO's figures differ, so it must be that of
    // the QSO and not of the whole example.
    qso.Line = static_cast<std::size_t>(node.Mark().line) + 1;
    EachKey(node, "qsos",
            {"their_call", "their_continent", "their_country", "time", "band", "mode",
             "their_exchange", "points", "multis", "duplicate"},
            [&](const std::string& key, const YAML::Node& value) {
                if (key == "their_exchange") {
                    // The received exchange keeps its letter case and order. Continent, country
                    // and mode are lower-cased below instead, which is how the rules' own lists of
                    // them are stored.
                    qso.TheirExchange = List(value, key, false);
                } else if (key == "points" || key == "multis") {
                    (key == "points" ? qso.Points : qso.Multis) = Number(value, key);
                } else if (key == "duplicate") {
                    qso.Duplicate = Flag(value, key);
                } else if (key == "their_call" || key == "time") {
                    (key == "their_call" ? qso.TheirCall : qso.Time) = Text(value, key);
                } else if (key == "band") {
                    qso.Band = RulesBandName(Text(value, key));
                } else {
                    (key == "their_continent" ? qso.TheirContinent
                     : key == "their_country" ? qso.TheirCountry
                                              : qso.Mode) = LowerAscii(Text(value, key));
                }
            });
    return qso;
}

// Joins the station's setup, its QSOs and the expected totals. Nothing is scored or compared while
// reading; CheckRulesExamples does that later from the result.
TRulesExample TRulesReader::Example(const YAML::Node& node) const {
    TRulesExample example;
    example.Line = static_cast<std::size_t>(node.Mark().line) + 1;
    EachKey(
        node, "examples", {"setup", "qsos", "score"},
        [&](const std::string& key, const YAML::Node& value) {
            if (key == "setup") {
                EachKey(value, key,
                        {"my_call", "my_continent", "my_country", "grid_locator", "operators",
                         "operator_mode", "overlay", "power", "bands", "modes", "my_exchange"},
                        [&](const std::string& field, const YAML::Node& setting) {
                            if (field == "my_exchange") {
                                // EachKey cannot be used for this mapping, as its keys are chosen
                                // by each rules file and no fixed list could hold them. Its test
                                // for a mapping is therefore repeated here.
                                if (!setting.IsMap()) {
                                    BadValue(field, setting);
                                }
                                // Its keys are the file's properties, each with this station's
                                // value.
                                for (const auto& sent : setting) {
                                    // The property's name stays as written, while its value is
                                    // trimmed and upper-cased: " ab12 " is stored as "AB12". With
                                    // EachKey bypassed, a property without a value is refused and
                                    // not skipped.
                                    example.MyExchange[sent.first.Scalar()] = UpperAscii(
                                        TrimBlanks(Text(sent.second, sent.first.Scalar())));
                                }
                                return;
                            }
                            if (field == "operators" || field == "bands" || field == "modes") {
                                // Called only for its checks: a value that is not a list of
                                // scalars stops the reading, and the list itself is dropped.
                                List(setting, field);
                                return;
                            }
                            // operator_mode, overlay and power also come this far, so they must be
                            // scalars, but no branch below stores them.
                            const std::string text = Text(setting, field);
                            if (field == "my_call" || field == "grid_locator") {
                                (field == "my_call" ? example.MyCall : example.GridLocator) = text;
                            } else if (field == "my_continent" || field == "my_country") {
                                (field == "my_continent" ? example.MyContinent
                                                         : example.MyCountry) = LowerAscii(text);
                            }
                        });
            } else if (key == "qsos") {
                EachItem(value, key,
                         [&](const YAML::Node& item) { example.Qsos.push_back(ExampleQso(item)); });
            } else {
                // The expected totals are all plain numbers. One left out keeps its default and is
                // still compared, because CheckRulesExamples compares all four.
                EachKey(value, key, {"qsos", "points", "multis", "total"},
                        [&](const std::string& total, const YAML::Node& figure) {
                            (total == "qsos"     ? example.Score.Qsos
                             : total == "points" ? example.Score.Points
                             : total == "multis" ? example.Score.Multis
                                                 : example.Score.Total) = Number(figure, total);
                        });
            }
        });
    return example;
}

// Each section writes only its own fields and none reads what another has stored, so the sections
// may stand in any order in the file. The first failure ends the reading, and no half-filled rules
// are returned.
TContestRules TRulesReader::Read(const YAML::Node& root) const {
    TContestRules rules;
    // The name travels with the rules so that later messages, such as those of ExampleFailureText,
    // can name the file without its path.
    rules.FileName = FileName;
    // This has to come before EachKey, which takes a null node as an empty mapping. Without it an
    // empty file would pass as rules with nothing in them.
    if (!root.IsMap()) {
        throw TRulesError("Plik " + FileName + " nie jest plikiem zasad.");
    }
    EachKey(
        root, "",
        {"identifier", "name", "official_rules", "arrl_country_list", "upload_url", "upload_format",
         "duration", "duration-constraints", "breaks", "categories", "overlays", "modes", "bands",
         "band_change_rules", "properties", "exchange", "scoring", "examples", "checking"},
        [&](const std::string& key, const YAML::Node& value) {
            if (key == "identifier" || key == "name" || key == "official_rules" ||
                key == "duration") {
                (key == "identifier"       ? rules.Identifier
                 : key == "name"           ? rules.Name
                 : key == "official_rules" ? rules.OfficialRules
                                           : rules.Duration) = Text(value, key);
            } else if (key == "arrl_country_list") {
                // The flag is read only to refuse a wrong value, and its result is not kept; the
                // upload keys below are treated the same way.
                Flag(value, key);
            } else if (key == "upload_url" || key == "upload_format") {
                Text(value, key);
            } else if (key == "duration-constraints" || key == "breaks") {
                // Only the names of the keys inside these sections are checked, so an unknown one
                // still stops the run although the section has no effect on a score.
                Unused(value, key, {"operator_mode", "overlay", "duration", "constraint_mode"});
            } else if (key == "band_change_rules") {
                Unused(value, key,
                       {"operator_mode", "overlay", "grace_period", "multiplier_exception",
                        "changes_per_hour", "include_mode_changes"});
            } else if (key == "overlays") {
                List(value, key);
            } else if (key == "modes") {
                rules.Modes = List(value, key);
            } else if (key == "bands") {
                rules.Bands = Bands(value, key);
            } else if (key == "categories") {
                EachItem(value, key, [&](const YAML::Node& item) {
                    rules.Categories.push_back(Category(item));
                });
            } else if (key == "properties") {
                EachItem(value, key, [&](const YAML::Node& item) {
                    rules.Properties.push_back(Property(item));
                });
            } else if (key == "exchange") {
                EachItem(value, key,
                         [&](const YAML::Node& item) { rules.Exchange.push_back(Exchange(item)); });
            } else if (key == "scoring") {
                Scoring(value, rules);
            } else if (key == "checking") {
                rules.Checking = Checking(value);
            } else {
                // Only "examples" can arrive here, since EachKey has refused unknown keys. A new
                // top-level key needs its own branch above, or its items would be read as
                // examples.
                EachItem(value, key,
                         [&](const YAML::Node& item) { rules.Examples.push_back(Example(item)); });
            }
        });
    return rules;
}

} // namespace

TContestRules ParseRules(std::string_view text, const std::string& fileName) {
    YAML::Node root;
    // Parser errors are turned into TRulesError so that callers have one type to catch. The
    // reading of the tree stays outside the try, because its failures are already of that type and
    // name their own lines.
    try {
        root = YAML::Load(std::string(text));
    } catch (const YAML::Exception& failure) {
        // Both line and column count from 0 in the parser's mark, so each is raised by 1 for the
        // message.
        throw TRulesError("Błąd YAML w pliku zasad " + fileName + ", wiersz " +
                          std::to_string(failure.mark.line + 1) + ", kolumna " +
                          std::to_string(failure.mark.column + 1) + " (" + failure.msg + ").");
    }
    return TRulesReader(fileName).Read(root);
}

TContestRules ReadRulesFile(const std::filesystem::path& path) {
    const std::string fileName = path.filename().string();
    // Binary mode hands the bytes to the parser unchanged on every platform; YAML accepts both
    // kinds of line end.
    std::ifstream file(path, std::ios::binary);
    // The extra parentheses around the first iterator are needed: without them the line would
    // declare a function named text.
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // A file that could not be opened has its fail state set without end of file, and that is what
    // is caught here. An empty file opens normally, gives an empty text and is refused later by
    // Read as no rules file.
    if (!file && !file.eof()) {
        throw TRulesError("Nie można odczytać pliku zasad " + fileName + ".");
    }
    return ParseRules(text, fileName);
}
