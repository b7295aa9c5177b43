#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

// Number and text formats the game shows and stores. Decimal points are always '.'.

// At most one decimal, no trailing zero: 2 → "2", 2.25 → "2.3", 1.05 → "1.1", 0.04 → "0".
// Halves round away from zero on the float's seven significant digits, as a player reads it.
std::string FormatOneDecimal(float value);
// At least two digits: 5 → "05", 123 → "123", -5 → "-05".
std::string FormatTwoDigits(long long value);
// The shortest text that reads back as the same float: 0.65f → "0.65", 3 → "3". Very large and
// very small magnitudes use an exponent ("1E+15", "1E-05"; 0.0001 is still "0.0001").
std::string ShortestFloatText(float value);
// The same, with ".0" on whole numbers ("3.0", "12.5"), as the game's JSON files store floats.
// A value that is not finite has no JSON form and is written "0.0".
std::string JsonFloatText(float value);

// The number made of the first run of decimal digits in text ("Level 12" → 12); 0 when there
// is none or the run is too long for an int.
int FirstNumberIn(std::string_view text);

// ASCII lower case (scene names are compared this way).
std::string ToLower(std::string_view text);

// One argument of Format, already turned into text. Integers print as decimals, floats in
// their shortest form, bools as "True"/"False". A few format items are understood:
// "{0:D2}" (two digits), "{0:0.#}" (at most one decimal).
class FormatArg {
public:
    FormatArg(std::string_view s) : _text(s) {}  // NOLINT: implicit by design
    FormatArg(const std::string& s) : _text(s) {}
    FormatArg(const char* s) : _text(s ? s : "") {}
    FormatArg(bool b) : _text(b ? "True" : "False") {}
    FormatArg(float f);
    FormatArg(double d);
    template <class T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) FormatArg(T i)
        : _text(std::to_string(i)),
          _number(static_cast<double>(i)),
          _integer(static_cast<long long>(i)),
          _isNumber(true),
          _isInteger(true) {}

    // The text for an item's format ("" for plain "{0}", "D2", "0.#").
    std::string Text(std::string_view format) const;

private:
    std::string _text;
    double _number = 0;
    long long _integer = 0;
    bool _isNumber = false;
    bool _isInteger = false;
    bool _isFloat = false;
};

// Composite formatting: "{0}" … "{9}" and beyond are replaced by the arguments, "{{" and "}}"
// write braces. The pattern is never given to printf, so data in it is harmless; an item with
// no matching argument, or one that is malformed, stays in the text as written.
std::string FormatList(std::string_view pattern, std::initializer_list<FormatArg> args);

template <class... Args>
std::string Format(std::string_view pattern, const Args&... args) {
    return FormatList(pattern, {FormatArg(args)...});
}

}  // namespace engine
