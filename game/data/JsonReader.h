#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "game/foundation/Enum.h"

// Reads the members of a stored record, one by one, over a record that already holds its
// initial values: a member that is present replaces the field, a member that is missing (or
// null) leaves it, members the record does not know are never looked at. A member that
// cannot be used as it is costs only itself: a number out of range is clamped, anything else
// (the wrong type, an enumeration name the game does not declare) leaves the field as it was.
// Either way there is one warning naming the member. Only an input that is not an object at
// all cannot be read.
class JsonReader {
public:
    using Json = nlohmann::ordered_json;

    // At most this many warnings are kept word for word; the others are only counted, so a
    // file of a hundred thousand bad items does not become as many log lines.
    static constexpr std::size_t MaxWarnings = 20;

    // What became of one value.
    struct Outcome {
        bool used = false;    // the field was set (perhaps clamped: then problem says so)
        std::string problem;  // what was wrong, empty when nothing was
    };

    // `where` names the record in warnings ("Planes[2].Type: ...").
    JsonReader(const Json& object, std::string where = {});

    // False only when the input is not an object, so nothing could be read.
    bool ok() const { return _problem.empty(); }
    const std::string& problem() const { return _problem; }
    // "<member>: <what was wrong>; <what the field holds instead>", in the order met.
    const std::vector<std::string>& warnings() const { return _warnings; }
    // Every warning, kept or only counted.
    std::size_t warningCount() const { return _warningCount; }
    // Notes a warning about a member; returns false.
    bool Warn(std::string_view member, std::string_view what);

    // The member's value, or null when it is missing or null.
    const Json* Member(const char* name) const;

    // bool, 32-bit integers, float, std::string, enumerations (by name), std::vector of
    // strings. True when the field was set from the file; the field is left as it was when
    // the member is missing or cannot be used (with a warning).
    template <class T>
    bool Read(const char* name, T& field) {
        const Json* value = Member(name);
        if (!value) return false;
        return Report(name, ParseValue(*value, field, name));
    }
    // An enumeration stored as its number (it must be a declared value).
    template <class E>
    bool ReadEnumNumber(const char* name, E& field) {
        const Json* value = Member(name);
        if (!value) return false;
        return Report(name, ParseEnumNumber(*value, field));
    }

    // The value readers behind Read. They set out and say what was wrong, if anything.
    Outcome ParseValue(const Json& value, bool& out, std::string_view name = {});
    Outcome ParseValue(const Json& value, std::int32_t& out, std::string_view name = {});
    Outcome ParseValue(const Json& value, float& out, std::string_view name = {});
    Outcome ParseValue(const Json& value, std::string& out, std::string_view name = {});
    // The items that are texts; null items are skipped, any other item is left out with a
    // warning of its own (name[i]).
    Outcome ParseValue(const Json& value, std::vector<std::string>& out, std::string_view name);
    template <class E>
    requires std::is_enum_v<E> Outcome ParseValue(const Json& value, E& out,
                                                  std::string_view = {}) {
        if (!value.is_string()) return {false, "expected a name, got " + Describe(value)};
        return ParseEnumName(value.get_ref<const std::string&>(), out);
    }
    template <class E>
    static Outcome ParseEnumName(const std::string& text, E& out) {
        const auto parsed = BrimoLib::Extensions::Enum<E>::Parse(text);
        if (!parsed) return {false, "unknown name " + engine::QuoteText(text)};
        out = *parsed;
        return {true, {}};
    }
    template <class E>
    Outcome ParseEnumNumber(const Json& value, E& out) {
        long long number = 0;
        const Outcome whole = ParseWholeNumber(value, number);
        if (!whole.used) return whole;
        if (!whole.problem.empty()) return {false, "undeclared value " + Describe(value)};
        const auto parsed = BrimoLib::Extensions::Enum<E>::FromInt(number);
        if (!parsed) return {false, "undeclared value " + std::to_string(number)};
        out = *parsed;
        return {true, {}};
    }

    // Sets every entry of an object member over the map's entries (keys are enumeration
    // names, values integers); entries the file lacks keep their values, entries that cannot
    // be used are left out with a warning.
    template <class Map>
    void ReadEnumMap(const char* name, Map& map) {
        const Json* value = Member(name);
        if (!value) return;
        if (!value->is_object()) {
            Warn(name, "expected an object, got " + Describe(*value) + "; " + kKept);
            return;
        }
        for (auto it = value->begin(); it != value->end(); ++it) {
            typename Map::Entry entry{};
            const Outcome key = ParseEnumName(it.key(), entry.first);
            if (!key.used) {
                Warn(name, key.problem + "; " + kLeftOut);
                continue;
            }
            if (it.value().is_null()) continue;
            const std::string entryName = std::string(name) + "." + it.key();
            const Outcome count = ParseValue(it.value(), entry.second, entryName);
            if (!count.problem.empty())
                Warn(entryName, count.used ? count.problem : count.problem + "; " + kLeftOut);
            if (count.used) map.Set(entry.first, entry.second);
        }
    }

    // An array member whose elements are objects, each read by read(JsonReader&, Element&)
    // over a default element; read returns false to leave the element out (after its own
    // warning). Null elements are skipped. The array replaces the field's elements.
    template <class Element, class ReadElement>
    void ReadObjectArray(const char* name, std::vector<Element>& field, ReadElement read) {
        const Json* value = Member(name);
        if (!value) return;
        if (!value->is_array()) {
            Warn(name, "expected an array, got " + Describe(*value) + "; " + kKept);
            return;
        }
        std::vector<Element> elements;
        elements.reserve(value->size());
        for (std::size_t i = 0; i < value->size(); ++i) {
            const std::string elementName = std::string(name) + "[" + std::to_string(i) + "]";
            const Json& item = (*value)[i];
            if (item.is_null()) continue;
            if (!item.is_object()) {
                Warn(elementName, "expected an object, got " + Describe(item) + "; " + kLeftOut);
                continue;
            }
            JsonReader element(item, Where(elementName));
            Element e{};
            const bool keep = read(element, e);
            Absorb(element);
            if (keep) elements.push_back(std::move(e));
        }
        field = std::move(elements);
    }

    // A value as a warning shows it: short, whatever the file holds.
    static std::string Describe(const Json& value) { return engine::JsonExcerpt(value); }

    // The usual ends of a warning.
    static constexpr const char* kKept = "the initial value stays";
    static constexpr const char* kLeftOut = "it is left out";

private:
    // Warns about a value's problem, if any; returns whether the field was set.
    bool Report(std::string_view name, const Outcome& outcome);
    // A whole number (150 or 150.0). One outside the 32-bit range is clamped into it, and the
    // problem says it was out of range.
    Outcome ParseWholeNumber(const Json& value, long long& out);
    std::string Where(std::string_view name) const;
    // Takes over the warnings of a reader of one element.
    void Absorb(const JsonReader& element);

    const Json& _object;
    std::string _where;
    std::string _problem;
    std::vector<std::string> _warnings;
    std::size_t _warningCount = 0;
};
