/*
 * Answers questions about key codes from one table that the header's X macro list generates. Three
 * lookups are derived from it, by position, by value and by name, each built on first use and then
 * kept. The assertion below keeps the table sorted and inside the bounds of the name array.
 */
#include "engine/input/KeyCode.h"

#include <algorithm>
#include <array>
#include <string>
#include <unordered_map>

#include "engine/core/Log.h"

namespace engine {
namespace {

struct Entry {
    std::string_view name;
    KeyCode code;
};

// X(Space, 32) becomes {"Space", KeyCode::Space}; the number itself is already in the enum.
constexpr Entry kEntries[] = {
#define X(name, value) {#name, KeyCode::name},
    SKIVRA_KEYS
#undef X
};

// The codes in the order of the table, which lists them by ascending value; checked once.
const std::array<KeyCode, std::size(kEntries)>& Codes() {
    static const auto codes = [] {
        std::array<KeyCode, std::size(kEntries)> c{};
        for (std::size_t i = 0; i < std::size(kEntries); ++i) c[i] = kEntries[i].code;
        return c;
    }();
    return codes;
}

// Name by value, for every value below the limit (empty where there is no code).
const std::array<std::string_view, kKeyCodeLimit>& Names() {
    static const auto names = [] {
        std::array<std::string_view, kKeyCodeLimit> n{};
        for (const Entry& e : kEntries) n[static_cast<std::size_t>(e.code)] = e.name;
        return n;
    }();
    return names;
}

const std::unordered_map<std::string_view, KeyCode>& ByName() {
    static const auto map = [] {
        std::unordered_map<std::string_view, KeyCode> m;
        for (const Entry& e : kEntries) m.emplace(e.name, e.code);
        return m;
    }();
    return map;
}

}  // namespace

// Strict ascent from None at 0 rules out duplicates, and the last code must be 350 + 8 * 20 - 1 =
// 509, so each one fits the name array of 510 places.
static_assert(
    [] {
        for (std::size_t i = 1; i < std::size(kEntries); ++i)
            if (static_cast<int>(kEntries[i - 1].code) >= static_cast<int>(kEntries[i].code))
                return false;
        return static_cast<int>(kEntries[std::size(kEntries) - 1].code) == kKeyCodeLimit - 1;
    }(),
    "key codes must be listed in strictly ascending order, without aliases");

std::span<const KeyCode> AllKeyCodes() {
    return Codes();
}

// The range test must come before the array access. Gaps count as no code: 97 is A, but 65 gives
// false.
bool IsKeyCode(int value) {
    return value >= 0 && value < kKeyCodeLimit && !Names()[static_cast<std::size_t>(value)].empty();
}

std::string_view KeyCodeName(KeyCode code) {
    const int v = static_cast<int>(code);
    if (v < 0 || v >= kKeyCodeLimit) return {};
    return Names()[static_cast<std::size_t>(v)];
}

bool TryParseKeyCode(std::string_view name, KeyCode& code) {
    const auto it = ByName().find(name);
    if (it == ByName().end()) return false;
    code = it->second;
    return true;
}

// Relies on TryParseKeyCode leaving code alone when it fails, so None comes back. Matching is
// case-sensitive: "space" is unknown.
KeyCode KeyCodeFromName(std::string_view name) {
    KeyCode code = KeyCode::None;
    if (!TryParseKeyCode(name, code))
        Log::Warning("Unknown key code \"" + std::string(name) + "\", read as None");
    return code;
}

}  // namespace engine
