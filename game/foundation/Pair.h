#pragma once

#include <string>
#include <utility>

#include "engine/math/Format.h"

// A key and its value; the option selectors keep (value, label) entries as pairs.
template <class K, class V>
class Pair {
public:
    Pair() = default;
    Pair(K key, V value) : Key(std::move(key)), Value(std::move(value)) {}

    std::string ToString() const { return engine::Format("({0}: {1})", Key, Value); }

    K Key{};
    V Value{};
};
