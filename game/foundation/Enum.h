#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace BrimoLib::Extensions {

template <typename T>
struct EnumEntry {
    T Value;
    std::string_view Name;
};

// Every enumeration of the game lists its values here once, in declaration order, by
// specialising EnumNames<T> next to the enumeration:
//
//     template <> struct BrimoLib::Extensions::EnumNames<Skivra::ShootMode> {
//         static constexpr std::array<EnumEntry<Skivra::ShootMode>, 3> Entries{{...}};
//     };
//
// There is no general definition, so asking Enum<T> about an enumeration that was never
// listed does not compile.
template <typename T>
struct EnumNames;

// Values, count and names of an enumeration. A type argument that is not an enumeration is
// refused at compile time.
template <typename T>
class Enum {
    static_assert(std::is_enum_v<T>, "T must be an enumerated type");

public:
    // All declared values, in declaration order.
    static std::vector<T> GetEnumValues() {
        std::vector<T> values;
        values.reserve(Entries().size());
        for (const auto& e : Entries()) values.push_back(e.Value);
        return values;
    }

    // The number of declared names.
    static constexpr int Count() { return static_cast<int>(Entries().size()); }

    static constexpr bool IsDefined(T value) {
        for (const auto& e : Entries())
            if (e.Value == value) return true;
        return false;
    }

    // The declared name of a value; empty for a value that has no name.
    static constexpr std::string_view Name(T value) {
        for (const auto& e : Entries())
            if (e.Value == value) return e.Name;
        return {};
    }

    // The name, or the number for a value without a name (as text forms of enums read).
    static std::string ToString(T value) {
        const std::string_view name = Name(value);
        if (!name.empty()) return std::string(name);
        return std::to_string(static_cast<long long>(value));
    }

    // The value of a declared name (exact, case-sensitive); none for anything else.
    static constexpr std::optional<T> Parse(std::string_view name) {
        for (const auto& e : Entries())
            if (e.Name == name) return e.Value;
        return std::nullopt;
    }

    // The value with that number when it is declared; none otherwise.
    static constexpr std::optional<T> FromInt(long long number) {
        for (const auto& e : Entries())
            if (static_cast<long long>(e.Value) == number) return e.Value;
        return std::nullopt;
    }

private:
    static constexpr const auto& Entries() { return EnumNames<T>::Entries; }
};

}  // namespace BrimoLib::Extensions
