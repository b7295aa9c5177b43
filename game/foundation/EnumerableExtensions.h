#pragma once

#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Random.h"

namespace BrimoLib::Extensions {

// List routines shared across the game. "None" is an empty optional (or null for a list
// of pointers, where callers read the value as a pointer).
struct EnumerableExtensions {
    // An element at a uniform random index; none for an empty or missing list.
    template <class T>
    static std::optional<T> PickRandom(const std::vector<T>* list) {
        if (!list || list->empty()) return std::nullopt;
        const int i = engine::Random::Range(0, static_cast<int>(list->size()));
        return (*list)[static_cast<std::size_t>(i)];
    }
    template <class T>
    static std::optional<T> PickRandom(const std::vector<T>& list) {
        return PickRandom(&list);
    }

    template <class T>
    static std::optional<T> First(const std::vector<T>& list) {
        if (list.empty()) return std::nullopt;
        return list.front();
    }
    template <class T>
    static std::optional<T> Last(const std::vector<T>& list) {
        if (list.empty()) return std::nullopt;
        return list.back();
    }

    // The position of the first element that satisfies the predicate; -1 when none does.
    template <class Collection, class Predicate>
    static int IndexOf(const Collection& collection, Predicate predicate) {
        int i = 0;
        for (const auto& e : collection) {
            if (predicate(e)) return i;
            ++i;
        }
        return -1;
    }

    // Picks an element with chances in proportion to its weight: r = uniform [0, 1] × total;
    // the first element at which the running sum of weights reaches r. None when the walk ends
    // without reaching it (an empty sequence).
    template <class T, class Weight>
    static std::optional<T> RandomElementByWeight(const std::vector<T>& sequence, Weight weight) {
        return RandomElementByWeight(sequence, weight, engine::Random::value());
    }
    // The same with a given r in [0, 1] (the pick is a pure function of it).
    template <class T, class Weight>
    static std::optional<T> RandomElementByWeight(const std::vector<T>& sequence, Weight weight,
                                                  float unit) {
        float total = 0;
        for (const T& e : sequence) total += static_cast<float>(weight(e));
        const float r = unit * total;
        float sum = 0;
        for (const T& e : sequence) {
            sum += static_cast<float>(weight(e));
            if (sum >= r) return e;
        }
        return std::nullopt;
    }

    // For n = count - 1 down to 1, swaps element n with one at a uniform index of the whole
    // list (as the game has always shuffled; not a uniform permutation, and kept so).
    template <class T>
    static void Shuffle(std::vector<T>& list) {
        const int count = static_cast<int>(list.size());
        for (int n = count - 1; n >= 1; --n) {
            const int k = engine::Random::Range(0, count);
            std::swap(list[static_cast<std::size_t>(n)], list[static_cast<std::size_t>(k)]);
        }
    }
};

}  // namespace BrimoLib::Extensions
