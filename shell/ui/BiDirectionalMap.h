#pragma once
// Maps each key to a set of values and keeps a reverse index from each value to its key, so the
// values of a key and the key of a value are both found without a search. Keys and values need
// std::hash and ==: by value for numbers and strings, by handle for eng::Ref objects.
// A value added under a second key stays in the first key's set as well; its reverse entry then
// names the newer key, and a Remove under either key deletes the reverse entry.
// Not synchronised.
#include <ranges>
#include <unordered_map>
#include <unordered_set>

template <class TKey, class TValue>
class BiDirectionalMap {
public:
    using ValueSet = std::unordered_set<TValue>;

    /// Adds the value to the key's set (created when absent) and points its reverse entry at the key.
    void Add(const TKey& key, const TValue& value) {
        oneToMany_[key].insert(value);
        manyToOne_[value] = key;
    }

    /// Removes the value from the key's set, drops the key when its set empties, and deletes the
    /// value's reverse entry; false, with no change, when the key or the value is not there.
    bool Remove(const TKey& key, const TValue& value) {
        auto it = oneToMany_.find(key);
        if (it == oneToMany_.end() || it->second.erase(value) == 0) return false;
        if (it->second.empty()) oneToMany_.erase(it);
        manyToOne_.erase(value);
        return true;
    }

    /// The key's own set (live: it changes with later adds and removes), or null when the key is
    /// absent. Copy it before removing values while walking it.
    const ValueSet* GetValues(const TKey& key) const {
        auto it = oneToMany_.find(key);
        return it == oneToMany_.end() ? nullptr : &it->second;
    }

    /// The value's key, or a default-constructed key when the value has no reverse entry.
    TKey GetKey(const TValue& value) const {
        auto it = manyToOne_.find(value);
        return it == manyToOne_.end() ? TKey{} : it->second;
    }

    /// Empties both maps.
    void Clear() {
        oneToMany_.clear();
        manyToOne_.clear();
    }

    /// A live view of the keys that hold at least one value.
    auto Keys() const { return std::views::keys(oneToMany_); }
    /// A live view of every value that has a reverse entry.
    auto Values() const { return std::views::keys(manyToOne_); }

private:
    std::unordered_map<TKey, ValueSet> oneToMany_;
    std::unordered_map<TValue, TKey> manyToOne_;
};
