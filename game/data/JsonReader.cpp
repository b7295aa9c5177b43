#include "game/data/JsonReader.h"

JsonReader::JsonReader(const Json& object, std::string where)
    : _object(object), _where(std::move(where)) {
    if (!_object.is_object()) Fail("", "expected an object");
}

bool JsonReader::Fail(std::string_view member, std::string_view what) {
    if (_problem.empty()) {
        const std::string place = Where(member);
        _problem = place.empty() ? std::string(what) : place + ": " + std::string(what);
    }
    return false;
}

std::string JsonReader::Where(std::string_view name) const {
    if (_where.empty()) return std::string(name);
    if (name.empty()) return _where;
    return _where + "." + std::string(name);
}

const JsonReader::Json* JsonReader::Member(const char* name) const {
    if (!_object.is_object()) return nullptr;
    const auto it = _object.find(name);
    if (it == _object.end() || it->is_null()) return nullptr;
    return &*it;
}

bool JsonReader::ReadValue(const Json& value, std::string_view name, bool& out) {
    if (!value.is_boolean()) return Fail(name, "expected true or false");
    out = value.get<bool>();
    return true;
}

bool JsonReader::ReadInteger(const Json& value, std::string_view name, long long& out) {
    if (value.is_number_unsigned()) {
        const auto v = value.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
            return Fail(name, "number out of range");
        out = static_cast<long long>(v);
        return true;
    }
    if (!value.is_number_integer()) return Fail(name, "expected a whole number");
    const auto v = value.get<std::int64_t>();
    if (v < std::numeric_limits<std::int32_t>::min() ||
        v > std::numeric_limits<std::int32_t>::max())
        return Fail(name, "number out of range");
    out = v;
    return true;
}

bool JsonReader::ReadValue(const Json& value, std::string_view name, std::int32_t& out) {
    long long v = 0;
    if (!ReadInteger(value, name, v)) return false;
    out = static_cast<std::int32_t>(v);
    return true;
}

bool JsonReader::ReadValue(const Json& value, std::string_view name, float& out) {
    if (!value.is_number()) return Fail(name, "expected a number");
    const double v = value.get<double>();
    if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max())
        return Fail(name, "number out of range");
    out = static_cast<float>(v);
    return true;
}

bool JsonReader::ReadValue(const Json& value, std::string_view name, std::string& out) {
    if (!value.is_string()) return Fail(name, "expected a text");
    out = value.get<std::string>();
    return true;
}

bool JsonReader::ReadValue(const Json& value, std::string_view name,
                           std::vector<std::string>& out) {
    if (!value.is_array()) return Fail(name, "expected an array");
    std::vector<std::string> items;
    items.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i].is_null()) continue;
        std::string item;
        if (!ReadValue(value[i], std::string(name) + "[" + std::to_string(i) + "]", item))
            return false;
        items.push_back(std::move(item));
    }
    out = std::move(items);
    return true;
}
