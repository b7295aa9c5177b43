/*
 * Turns single JSON values into typed fields and gathers warnings about those that don't fit. Each
 * ParseValue returns an Outcome, and Report turns its problem text into a warning and passes on
 * whether the field was set. Parsers check the type before they touch the output, so a rejected
 * value leaves the field alone. Warnings from a nested reader flow back to its parent through
 * Absorb.
 */
#include "game/data/JsonReader.h"

#include <cmath>
#include <limits>

namespace {

constexpr long long Int32Min = std::numeric_limits<std::int32_t>::min();
constexpr long long Int32Max = std::numeric_limits<std::int32_t>::max();

}  // namespace

JsonReader::JsonReader(const Json& object, std::string where)
    : _object(object), _where(std::move(where)) {
    if (!_object.is_object()) {
        // For a record named "Planes[2]" that holds an array, the problem reads "Planes[2]:
        // expected an object, got array".
        const std::string what = "expected an object, got " + std::string(_object.type_name());
        _problem = _where.empty() ? what : _where + ": " + what;
    }
}

bool JsonReader::Warn(std::string_view member, std::string_view what) {
    // Counted before the cap is checked: after 25 warnings the list holds 20 texts and the count
    // is 25.
    ++_warningCount;
    if (_warnings.size() < MaxWarnings) {
        const std::string place = Where(member);
        _warnings.push_back(place.empty() ? std::string(what) : place + ": " + std::string(what));
    }
    return false;
}

std::string JsonReader::Where(std::string_view name) const {
    if (_where.empty()) return std::string(name);
    if (name.empty()) return _where;
    return _where + "." + std::string(name);
}

void JsonReader::Absorb(const JsonReader& element) {
    // The texts already carry the full path, because the element's reader was built with it;
    // sending them through Warn would prefix them again.
    for (const std::string& w : element._warnings)
        if (_warnings.size() < MaxWarnings) _warnings.push_back(w);
    _warningCount += element._warningCount;
}

bool JsonReader::Report(std::string_view name, const Outcome& outcome) {
    // A used value, such as a clamped one, already says what the field now holds, so the "initial
    // value stays" ending is added only to a rejected one.
    if (!outcome.problem.empty())
        Warn(name, outcome.used ? outcome.problem : outcome.problem + "; " + kKept);
    return outcome.used;
}

const JsonReader::Json* JsonReader::Member(const char* name) const {
    if (!_object.is_object()) return nullptr;
    const auto it = _object.find(name);
    if (it == _object.end() || it->is_null()) return nullptr;
    return &*it;
}

JsonReader::Outcome JsonReader::ParseValue(const Json& value, bool& out, std::string_view) {
    if (!value.is_boolean()) return {false, "expected true or false, got " + Describe(value)};
    out = value.get<bool>();
    return {true, {}};
}

JsonReader::Outcome JsonReader::ParseWholeNumber(const Json& value, long long& out) {
    // Leaves the problem without an ending because callers differ: the 32-bit reader appends the
    // clamped number, while ParseEnumNumber rejects the value.
    const auto clamp = [&](bool above) -> Outcome {
        out = above ? Int32Max : Int32Min;
        return {true, Describe(value) + " is out of range"};
    };
    // Must come before the signed test, which also accepts unsigned values: one above the signed
    // 64-bit range would turn negative there and clamp to the wrong end.
    if (value.is_number_unsigned()) {
        const auto v = value.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(Int32Max)) return clamp(true);
        out = static_cast<long long>(v);
        return {true, {}};
    }
    if (value.is_number_integer()) {
        const auto v = value.get<std::int64_t>();
        if (v < Int32Min || v > Int32Max) return clamp(v > 0);
        out = v;
        return {true, {}};
    }
    // A whole number written with a fraction ("150.0") is that whole number.
    if (value.is_number_float()) {
        const double v = value.get<double>();
        // 150.5 fails here and so does NaN, which equals nothing. An infinity passes and is
        // clamped below.
        if (v != std::floor(v)) return {false, "expected a whole number, got " + Describe(value)};
        // Checked while still a double, since casting one that doesn't fit the integer type is
        // undefined.
        if (v < static_cast<double>(Int32Min) || v > static_cast<double>(Int32Max))
            return clamp(v > 0);
        out = static_cast<long long>(v);
        return {true, {}};
    }
    return {false, "expected a whole number, got " + Describe(value)};
}

JsonReader::Outcome JsonReader::ParseValue(const Json& value, std::int32_t& out, std::string_view) {
    // Parsed into a local so that out changes only on success. For 3000000000, v becomes
    // 2147483647 and the problem ends with "; clamped to 2147483647".
    long long v = 0;
    Outcome outcome = ParseWholeNumber(value, v);
    if (!outcome.used) return outcome;
    out = static_cast<std::int32_t>(v);
    if (!outcome.problem.empty()) outcome.problem += "; clamped to " + std::to_string(v);
    return outcome;
}

JsonReader::Outcome JsonReader::ParseValue(const Json& value, float& out, std::string_view) {
    if (!value.is_number()) return {false, "expected a number, got " + Describe(value)};
    const double v = value.get<double>();
    constexpr double Largest = std::numeric_limits<float>::max();
    if (std::isnan(v)) return {false, "expected a number, got " + Describe(value)};
    // Checked before narrowing, because converting a double beyond the float range, such as 1e39,
    // is undefined. Infinities are clamped here too.
    if (std::fabs(v) > Largest) {
        out = static_cast<float>(v > 0 ? Largest : -Largest);
        return {true, Describe(value) + " is out of range; clamped to the largest float"};
    }
    out = static_cast<float>(v);
    return {true, {}};
}

JsonReader::Outcome JsonReader::ParseValue(const Json& value, std::string& out, std::string_view) {
    if (!value.is_string()) return {false, "expected a text, got " + Describe(value)};
    out = value.get<std::string>();
    return {true, {}};
}

JsonReader::Outcome JsonReader::ParseValue(const Json& value, std::vector<std::string>& out,
                                           std::string_view name) {
    if (!value.is_array()) return {false, "expected an array, got " + Describe(value)};
    // Collected aside, then moved over the field as a whole. For ["a", null, 5] the field becomes
    // just "a", with one warning for index 2, since indexes count the skipped items.
    std::vector<std::string> items;
    items.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        const Json& item = value[i];
        if (item.is_null()) continue;
        if (!item.is_string()) {
            Warn(std::string(name) + "[" + std::to_string(i) + "]",
                 "expected a text, got " + Describe(item) + "; " + kLeftOut);
            continue;
        }
        items.push_back(item.get<std::string>());
    }
    out = std::move(items);
    return {true, {}};
}
