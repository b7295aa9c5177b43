/*
 * Turns numbers into text for display or storage and fills numbered items in patterns. Rounding
 * and layout work on strings of decimal digits taken from to_chars or snprintf, so carries and
 * padding are character edits rather than float arithmetic. A FormatArg renders its plain text
 * when constructed and keeps the number beside it, so FormatList, which scans the pattern once
 * from left to right, can ask Text for another rendering when an item names a format. A format
 * that does not apply to the argument falls back to the plain text.
 */
#include "engine/math/Format.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace engine {
namespace {

// The shortest round-trip digits of a float and the decimal exponent of the first digit:
// 0.65f → ("65", -1), 1500 → ("15", 3).
struct Digits {
    bool negative = false;
    std::string digits;
    int exponent = 0;
};

Digits ShortestDigits(float value) {
    char buf[64];
    // The output is not null-terminated, so its length comes from res.ptr. For -0.65f it is
    // "-6.5e-01", which the code below splits into sign, digits "65" and exponent -1.
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    const std::string_view text(buf, static_cast<std::size_t>(res.ptr - buf));
    Digits d;
    std::size_t i = 0;
    if (i < text.size() && text[i] == '-') {
        d.negative = true;
        ++i;
    }
    for (; i < text.size() && text[i] != 'e'; ++i)
        if (text[i] != '.') d.digits += text[i];
    if (i < text.size()) d.exponent = std::atoi(std::string(text.substr(i + 1)).c_str());
    return d;
}

// The decimal digits of value, zero-padded to at least width digits, after any minus sign.
std::string PadDigits(long long value, int width) {
    const bool negative = value < 0;
    // The magnitude as unsigned, so the most negative value does not overflow.
    const unsigned long long magnitude = negative ? 0ULL - static_cast<unsigned long long>(value)
                                                  : static_cast<unsigned long long>(value);
    std::string digits = std::to_string(magnitude);
    if (static_cast<int>(digits.size()) < width)
        digits.insert(0, static_cast<std::size_t>(width) - digits.size(), '0');
    return negative ? "-" + digits : digits;
}

// At most one decimal, from the value rounded to `significant` digits first (7 for floats,
// 15 for doubles), then to tenths with halves away from zero: 1.05f reads "1.050000", so
// it shows "1.1" although the float itself lies a little below 1.05.
std::string OneDecimal(double value, int significant) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    char buf[64];
    // %e prints one digit before the point, hence the precision of significant - 1. The sign is
    // left out here and put back from value at the end.
    std::snprintf(buf, sizeof buf, "%.*e", significant - 1, std::fabs(value));
    // buf is "d.dddddde±XX": the digits and the exponent of the first one.
    std::string digits;
    const char* p = buf;
    for (; *p && *p != 'e'; ++p)
        if (*p != '.') digits += *p;
    const int exponent = std::atoi(p + 1);
    // Digits up to and including the tenths; the next digit decides the rounding.
    const int keep = exponent + 2;
    if (keep < 0) return "0";  // below 0.01: nothing reaches the tenths
    // A large value may have fewer digits than places before the point, so zeros fill the gap:
    // 12345678 at seven digits becomes "12345680".
    std::string kept =
        keep < static_cast<int>(digits.size())
            ? digits.substr(0, static_cast<std::size_t>(keep))
            : digits + std::string(static_cast<std::size_t>(keep) - digits.size(), '0');
    const bool roundUp =
        keep < static_cast<int>(digits.size()) && digits[static_cast<std::size_t>(keep)] >= '5';
    if (roundUp) {
        // Carries through trailing nines. For 9.96, "99" turns into "00" and gains a leading 1,
        // giving 100 tenths, or "10". With keep at 0, as for 0.05, kept is empty and the inserted
        // 1 becomes the single tenth.
        int i = static_cast<int>(kept.size()) - 1;
        for (; i >= 0 && kept[static_cast<std::size_t>(i)] == '9'; --i)
            kept[static_cast<std::size_t>(i)] = '0';
        if (i >= 0)
            ++kept[static_cast<std::size_t>(i)];
        else
            kept.insert(0, "1");
    }
    // kept holds the value in tenths.
    if (kept.size() < 2) kept.insert(0, 2 - kept.size(), '0');
    std::string units = kept.substr(0, kept.size() - 1);
    const char tenth = kept.back();
    const std::size_t firstNonZero = units.find_first_not_of('0');
    units = firstNonZero == std::string::npos ? "0" : units.substr(firstNonZero);
    // Returning before the sign is added keeps a small negative such as -0.04 from showing as
    // "-0".
    if (units == "0" && tenth == '0') return "0";
    std::string out = value < 0 ? "-" : "";
    out += units;
    if (tenth != '0') {
        out += '.';
        out += tenth;
    }
    return out;
}

// "D" followed by a width: "D2", "D3".
bool ParseDigitsFormat(std::string_view format, int& width) {
    if (format.size() < 2 || (format[0] != 'D' && format[0] != 'd')) return false;
    width = 0;
    for (char c : format.substr(1)) {
        if (c < '0' || c > '9') return false;
        width = width * 10 + (c - '0');
        // Checked after each digit, so width cannot overflow however long the format is. The value
        // in width is meaningful only when the result is true.
        if (width > 64) return false;
    }
    return true;
}

}  // namespace

std::string FormatOneDecimal(float value) {
    return OneDecimal(value, 7);
}

std::string FormatTwoDigits(long long value) {
    return PadDigits(value, 2);
}

std::string ShortestFloatText(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    if (value == 0) return std::signbit(value) ? "-0" : "0";
    const Digits d = ShortestDigits(value);
    std::string out = d.negative ? "-" : "";
    const int n = static_cast<int>(d.digits.size());
    // Exponent form starts at 1E+15 and below 0.0001. The exponent gets at least two digits, as in
    // "1E-05".
    if (d.exponent >= 15 || d.exponent < -4) {
        out += d.digits[0];
        if (n > 1) {
            out += '.';
            out.append(d.digits, 1);
        }
        out += d.exponent < 0 ? "E-" : "E+";
        const int e = std::abs(d.exponent);
        if (e < 10) out += '0';
        out += std::to_string(e);
        return out;
    }
    // Three plain layouts, by where the point falls: 0.00123 is "123" with exponent -3, so two
    // zeros go before it; 1500 is "15" with exponent 3, so two go after it; 12.5 is "125" with
    // exponent 1, split after two digits.
    if (d.exponent < 0) {
        out += "0.";
        out.append(static_cast<std::size_t>(-d.exponent - 1), '0');
        out += d.digits;
    } else if (d.exponent + 1 >= n) {
        out += d.digits;
        out.append(static_cast<std::size_t>(d.exponent + 1 - n), '0');
    } else {
        out.append(d.digits, 0, static_cast<std::size_t>(d.exponent + 1));
        out += '.';
        out.append(d.digits, static_cast<std::size_t>(d.exponent + 1));
    }
    return out;
}

std::string JsonFloatText(float value) {
    if (!std::isfinite(value)) return "0.0";
    std::string text = ShortestFloatText(value);
    // Text with an exponent, such as "1E+15", is already a valid JSON number and must not get ".0"
    // appended.
    if (text.find_first_of(".E") == std::string::npos) text += ".0";
    return text;
}

// A minus sign is skipped like other non-digits, so "-5" gives 5.
int FirstNumberIn(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] < '0' || text[i] > '9')) ++i;
    if (i == text.size()) return 0;
    long long n = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        n = n * 10 + (text[i] - '0');
        // Testing after each digit keeps n far from overflowing long long; 2147483648 already
        // returns 0.
        if (n > INT_MAX) return 0;
    }
    return static_cast<int>(n);
}

std::string ToLower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

FormatArg::FormatArg(double d) : _number(d), _isNumber(true) {
    if (std::isnan(d) || std::isinf(d)) {
        _text = std::isnan(d) ? "NaN" : (d < 0 ? "-Infinity" : "Infinity");
        return;
    }
    char buf[64];
    // Without a format argument, to_chars picks the shorter of fixed and scientific notation, so
    // 1e20 reads "1e+20", unlike the float layout above.
    const auto res = std::to_chars(buf, buf + sizeof buf, d);
    _text.assign(buf, res.ptr);
}

// _isFloat makes Text round at seven digits. At fifteen, the widened 1.05f would read
// 1.04999995231628 and show "1" instead of "1.1".
FormatArg::FormatArg(float f)
    : _text(ShortestFloatText(f)), _number(f), _isNumber(true), _isFloat(true) {}

std::string FormatArg::Text(std::string_view format) const {
    if (format.empty() || !_isNumber) return _text;
    int width = 0;
    // Only integers accept a D format, and they use _integer because a double cannot hold every
    // long long exactly.
    if (_isInteger && ParseDigitsFormat(format, width)) return PadDigits(_integer, width);
    if (format == "0.#") return OneDecimal(_number, _isFloat ? 7 : 15);
    return _text;
}

std::string FormatList(std::string_view pattern, std::initializer_list<FormatArg> args) {
    std::string out;
    out.reserve(pattern.size() + 16 * args.size());
    std::size_t i = 0;
    while (i < pattern.size()) {
        const char c = pattern[i];
        if (c == '}' && i + 1 < pattern.size() && pattern[i + 1] == '}') {
            out += '}';
            i += 2;
            continue;
        }
        if (c != '{') {
            out += c;
            ++i;
            continue;
        }
        if (i + 1 < pattern.size() && pattern[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        // An item: {index} or {index:format}.
        const std::size_t close = pattern.find('}', i);
        std::size_t j = i + 1;
        std::size_t index = 0;
        bool hasDigits = false;
        // The limit on index prevents overflow. A longer number such as "{10000}" stops before its
        // last digit, so it fails the test below and stays as written.
        while (j < pattern.size() && pattern[j] >= '0' && pattern[j] <= '9' && index < 1000) {
            index = index * 10 + static_cast<std::size_t>(pattern[j] - '0');
            hasDigits = true;
            ++j;
        }
        // The order matters: once a closing brace is known to exist, j cannot be past it, so
        // pattern[j] is in range.
        const bool wellFormed = close != std::string_view::npos && hasDigits &&
                                (j == close || pattern[j] == ':') && index < args.size();
        // Only the opening brace is copied and scanning resumes right after it, so a valid item
        // further on is still replaced: "{a{0}" gives "{a" and the first argument.
        if (!wellFormed) {
            out += c;
            ++i;
            continue;
        }
        const std::string_view itemFormat =
            j == close ? std::string_view() : pattern.substr(j + 1, close - j - 1);
        // The argument's text goes straight to the output and is not scanned again, so braces
        // inside it stay literal.
        out += (args.begin() + index)->Text(itemFormat);
        i = close + 1;
    }
    return out;
}

}  // namespace engine
