#pragma once

#include <string>

#include <nlohmann/json.hpp>

// Writes JSON text the way the game's files store it: two spaces per level, one member or
// element per line, "name": value, members in the order the object holds them. It matches
// nlohmann's dump(2) except for floating-point numbers, which every record of the game holds
// as 32-bit floats: each is written as the shortest decimal that reads back to the same
// float, with ".0" added to whole numbers (0.65 is "0.65", 3 is "3.0").
class JsonWriter {
public:
    static std::string Write(const nlohmann::ordered_json& value);

    // The text of one float as Write puts it: the fewest significant digits that read back
    // to the same float, in plain notation from 0.0001 up to below 1e9 and with an exponent
    // outside ("1.5E-07", "1E+20"). Infinities and NaN have no JSON form and are written as
    // null.
    static std::string FloatText(float value);

private:
    static void WriteValue(std::string& out, const nlohmann::ordered_json& value, int indent);
};
