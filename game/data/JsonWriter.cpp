/*
 * Builds the text by walking the JSON tree recursively, appending to a single string. WriteValue
 * lays out objects and arrays and passes the current indent down, while strings go through
 * nlohmann's escaping. Floats go through FloatText, which takes the digits and exponent from
 * std::to_chars and places the decimal point itself.
 */
#include "game/data/JsonWriter.h"

#include <charconv>
#include <cmath>

namespace {

constexpr int IndentStep = 2;

void AppendQuoted(std::string& out, const std::string& text) {
    // nlohmann's own escaping; bytes that are not UTF-8 become U+FFFD instead of throwing.
    out += nlohmann::ordered_json(text).dump(-1, ' ', false,
                                             nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace

std::string JsonWriter::Write(const nlohmann::ordered_json& value) {
    std::string out;
    WriteValue(out, value, 0);
    return out;
}

std::string JsonWriter::FloatText(float value) {
    if (!std::isfinite(value)) return "null";
    // The shortest digits that read back to the same float, from the scientific form
    // "-d.ddde+XX".
    char buffer[32];
    // Without a precision, to_chars gives the shortest round-trip form. A float needs at most nine
    // digits plus sign, point and exponent, so 32 bytes are enough.
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    const std::string_view scientific(buffer, static_cast<std::size_t>(result.ptr - buffer));
    const std::size_t e = scientific.find('e');
    std::string digits;
    // Keeps only the mantissa digits: "-1.5e-07" gives "15", and the sign is added back below.
    for (char c : scientific.substr(0, e))
        if (c >= '0' && c <= '9') digits += c;
    int exponent = 0;
    // from_chars does not accept a leading '+', so it is skipped; a '-' is left in to be parsed.
    std::from_chars(scientific.data() + e + 1 + (scientific[e + 1] == '+'),
                    scientific.data() + scientific.size(), exponent);

    // signbit also sees the sign of negative zero, which comes out as "-0.0".
    std::string text = std::signbit(value) ? "-" : "";
    const int count = static_cast<int>(digits.size());
    if (exponent < -4 || exponent >= 9) {
        // Very small and very large values: "1.5E-07", "1E+20".
        text += digits[0];
        if (count > 1) text += "." + digits.substr(1);
        text += exponent < 0 ? "E-" : "E+";
        const int magnitude = exponent < 0 ? -exponent : exponent;
        if (magnitude < 10) text += '0';
        text += std::to_string(magnitude);
        return text;
    }
    if (exponent < 0) {
        // For 0.05 the digits are "5" and the exponent is -2, so one zero goes between the point
        // and the digits.
        text += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    } else if (exponent + 1 >= count) {
        // For 1200 the digits are "12" and the exponent is 3: two zeros are added, giving
        // "1200.0".
        text += digits + std::string(static_cast<std::size_t>(exponent + 1 - count), '0') + ".0";
    } else {
        // For 12.5 the digits are "125" and the exponent is 1, so the point falls after two
        // digits.
        text += digits.substr(0, static_cast<std::size_t>(exponent + 1)) + "." +
                digits.substr(static_cast<std::size_t>(exponent + 1));
    }
    return text;
}

void JsonWriter::WriteValue(std::string& out, const nlohmann::ordered_json& value, int indent) {
    using nlohmann::ordered_json;
    switch (value.type()) {
        case ordered_json::value_t::object: {
            if (value.empty()) {
                out += "{}";
                return;
            }
            out += "{\n";
            bool first = true;
            for (auto it = value.begin(); it != value.end(); ++it) {
                // The separator goes before each member but the first, so no comma trails the last
                // one.
                if (!first) out += ",\n";
                first = false;
                out.append(indent + IndentStep, ' ');
                AppendQuoted(out, it.key());
                out += ": ";
                WriteValue(out, it.value(), indent + IndentStep);
            }
            out += '\n';
            out.append(indent, ' ');
            out += '}';
            return;
        }
        case ordered_json::value_t::array: {
            if (value.empty()) {
                out += "[]";
                return;
            }
            out += "[\n";
            bool first = true;
            for (const ordered_json& element : value) {
                if (!first) out += ",\n";
                first = false;
                out.append(indent + IndentStep, ' ');
                WriteValue(out, element, indent + IndentStep);
            }
            out += '\n';
            out.append(indent, ' ');
            out += ']';
            return;
        }
        case ordered_json::value_t::string:
            AppendQuoted(out, value.get_ref<const std::string&>());
            return;
        case ordered_json::value_t::number_float:
            // Narrowing first drops the digits a float gains when held as a double: 0.65f is
            // stored as 0.64999997… and still prints "0.65".
            out += FloatText(static_cast<float>(value.get<double>()));
            return;
        default:
            // null, booleans, integers and binary print as nlohmann prints them.
            out += value.dump();
            return;
    }
}
