#pragma once

#include <initializer_list>
#include <stdexcept>
#include <utility>
#include <vector>

namespace Skivra {

// A small map that keeps its keys in the order they were first added, as the save file lists
// them. Lookups walk the entries; the maps of the progress record hold a handful of keys.
template <typename K, typename V>
class OrderedMap {
public:
    using Entry = std::pair<K, V>;
    using iterator = typename std::vector<Entry>::iterator;
    using const_iterator = typename std::vector<Entry>::const_iterator;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<Entry> entries) {
        for (const Entry& e : entries) Set(e.first, e.second);
    }

    V* Find(const K& key) {
        for (Entry& e : _entries)
            if (e.first == key) return &e.second;
        return nullptr;
    }
    const V* Find(const K& key) const {
        for (const Entry& e : _entries)
            if (e.first == key) return &e.second;
        return nullptr;
    }
    bool Contains(const K& key) const { return Find(key) != nullptr; }

    // The value of key; a missing key is added at the end with V{} first.
    V& operator[](const K& key) {
        if (V* v = Find(key)) return *v;
        _entries.emplace_back(key, V{});
        return _entries.back().second;
    }

    // The value of a present key; a missing key is a programming error.
    const V& At(const K& key) const {
        if (const V* v = Find(key)) return *v;
        throw std::out_of_range("OrderedMap: key not present");
    }

    // Replaces the value of a present key in place, or appends a new entry.
    void Set(const K& key, V value) { (*this)[key] = std::move(value); }

    bool Remove(const K& key) {
        for (auto it = _entries.begin(); it != _entries.end(); ++it) {
            if (it->first == key) {
                _entries.erase(it);
                return true;
            }
        }
        return false;
    }

    std::size_t size() const { return _entries.size(); }
    bool empty() const { return _entries.empty(); }
    void clear() { _entries.clear(); }
    iterator begin() { return _entries.begin(); }
    iterator end() { return _entries.end(); }
    const_iterator begin() const { return _entries.begin(); }
    const_iterator end() const { return _entries.end(); }

    friend bool operator==(const OrderedMap&, const OrderedMap&) = default;

private:
    std::vector<Entry> _entries;
};

}  // namespace Skivra
