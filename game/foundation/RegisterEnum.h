#pragma once

#include <cstddef>
#include <utility>

#include "engine/core/Reflection.h"
#include "game/foundation/Enum.h"

namespace BrimoLib::Extensions {

namespace detail {
template <class E, std::size_t... I>
void RegisterEnum(const char* name, std::index_sequence<I...>) {
    constexpr const auto& entries = EnumNames<E>::Entries;
    engine::Registry::Enum<E>(
        name, {std::pair<const char*, E>{entries[I].Name.data(), entries[I].Value}...});
}
}  // namespace detail

// Registers an enumeration with the engine's registry under the names its EnumNames table
// lists, so templates and scenes can name its values.
template <class E>
void RegisterEnum(const char* name) {
    detail::RegisterEnum<E>(name, std::make_index_sequence<EnumNames<E>::Entries.size()>());
}

}  // namespace BrimoLib::Extensions
