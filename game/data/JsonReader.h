#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/foundation/Enum.h"

// Reads the members of a stored record over a record that already holds its initial values:
// a member that is present replaces the field, a member that is missing (or null) leaves it,
// members the record does not know are never looked at. A member of the wrong type, or an
// enumeration name the game does not declare, makes the whole read fail; the first such
// problem is kept for the log line.
class JsonReader {
public:
    using Json = nlohmann::ordered_json;

    // `where` names the record in problems ("Planes[2].Type: ...").
    JsonReader(const Json& object, std::string where = {});

    bool ok() const { return _problem.empty(); }
    const std::string& problem() const { return _problem; }
    // Records the first problem; always returns false.
    bool Fail(std::string_view member, std::string_view what);

    // The member's value, or null when it is missing or null.
    const Json* Member(const char* name) const;

    // bool, 32-bit integers, float, std::string, enumerations (by name), std::vector of
    // strings. The field is left as it was when the member is missing.
    template <class T>
    void Read(const char* name, T& field) {
        if (const Json* value = Member(name)) ReadValue(*value, name, field);
    }
    // An enumeration stored as its number (it must be a declared value).
    template <class E>
    void ReadEnumNumber(const char* name, E& field) {
        const Json* value = Member(name);
        if (!value) return;
        long long number = 0;
        if (!ReadInteger(*value, name, number)) return;
        const auto parsed = BrimoLib::Extensions::Enum<E>::FromInt(number);
        if (!parsed) {
            Fail(name, "undeclared value " + std::to_string(number));
            return;
        }
        field = *parsed;
    }

    // Value readers, for array elements and map entries.
    bool ReadValue(const Json& value, std::string_view name, bool& out);
    bool ReadValue(const Json& value, std::string_view name, std::int32_t& out);
    bool ReadValue(const Json& value, std::string_view name, float& out);
    bool ReadValue(const Json& value, std::string_view name, std::string& out);
    bool ReadValue(const Json& value, std::string_view name, std::vector<std::string>& out);
    template <class E>
    requires std::is_enum_v<E>
    bool ReadValue(const Json& value, std::string_view name, E& out) {
        if (!value.is_string()) return Fail(name, "expected a name");
        return ReadEnumName(value.get_ref<const std::string&>(), name, out);
    }
    template <class E>
    bool ReadEnumName(const std::string& text, std::string_view name, E& out) {
        const auto parsed = BrimoLib::Extensions::Enum<E>::Parse(text);
        if (!parsed) return Fail(name, "unknown name \"" + text + "\"");
        out = *parsed;
        return true;
    }

    // Sets every entry of an object member over the map's entries (keys are enumeration
    // names, values integers); entries the file lacks keep their values.
    template <class Map>
    void ReadEnumMap(const char* name, Map& map) {
        const Json* value = Member(name);
        if (!value) return;
        if (!value->is_object()) {
            Fail(name, "expected an object");
            return;
        }
        for (auto it = value->begin(); it != value->end(); ++it) {
            typename Map::Entry entry{};
            const std::string entryName = std::string(name) + "." + it.key();
            if (!ReadEnumName(it.key(), entryName, entry.first)) return;
            if (it.value().is_null()) continue;
            if (!ReadValue(it.value(), entryName, entry.second)) return;
            map.Set(entry.first, entry.second);
        }
    }

    // An array member whose elements are objects, each read by read(JsonReader&, Element&)
    // over a default element. The array replaces the field's elements.
    template <class Element, class ReadElement>
    void ReadObjectArray(const char* name, std::vector<Element>& field, ReadElement read) {
        const Json* value = Member(name);
        if (!value) return;
        if (!value->is_array()) {
            Fail(name, "expected an array");
            return;
        }
        std::vector<Element> elements;
        elements.reserve(value->size());
        for (std::size_t i = 0; i < value->size(); ++i) {
            const std::string elementName = std::string(name) + "[" + std::to_string(i) + "]";
            if ((*value)[i].is_null()) continue;
            JsonReader element((*value)[i], Where(elementName));
            Element e{};
            if (element.ok()) read(element, e);
            if (!element.ok()) {
                if (_problem.empty()) _problem = element.problem();
                return;
            }
            elements.push_back(std::move(e));
        }
        field = std::move(elements);
    }

private:
    bool ReadInteger(const Json& value, std::string_view name, long long& out);
    std::string Where(std::string_view name) const;

    const Json& _object;
    std::string _where;
    std::string _problem;
};
