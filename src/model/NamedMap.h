// Maps from name to value that enumerate in insertion order. Storing under a
// name already held replaces the value and keeps its position; an index from
// name to position beside the order keeps storing and finding a name in
// constant time.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace velmora {

template <class V>
class OrderedMap {
public:
    void Set(const std::string& key, V value) {
        const auto [found, added] = index_.try_emplace(key, entries_.size());
        if (added)
            entries_.emplace_back(key, std::move(value));
        else
            entries_[found->second].second = std::move(value);
    }
    // The value stored under the key; nullptr when there is none.
    const V* Find(const std::string& key) const {
        auto found = index_.find(key);
        return found == index_.end() ? nullptr : &entries_[found->second].second;
    }
    int Count() const { return static_cast<int>(entries_.size()); }
    bool Has(const std::string& key) const { return index_.count(key) != 0; }
    // 1-based; the empty text outside 1..Count().
    std::string KeyAt(int pos) const {
        if (pos < 1 || static_cast<std::size_t>(pos) > entries_.size()) return {};
        return entries_[static_cast<std::size_t>(pos) - 1].first;
    }
    // Removes the key's entry; the later entries move one place down. False
    // when the key was not there.
    bool Remove(const std::string& key) {
        auto found = index_.find(key);
        if (found == index_.end()) return false;
        const std::size_t pos = found->second;
        index_.erase(found);
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(pos));
        for (std::size_t i = pos; i < entries_.size(); ++i) index_[entries_[i].first] = i;
        return true;
    }
    void Clear() {
        entries_.clear();
        index_.clear();
    }
    // Entries in order, as (key, value) pairs.
    const std::vector<std::pair<std::string, V>>& Entries() const { return entries_; }

protected:
    std::vector<std::pair<std::string, V>> entries_;

private:
    std::unordered_map<std::string, std::size_t> index_;
};

// A map from name to shared element.
template <class T>
class NamedMap : public OrderedMap<std::shared_ptr<T>> {
public:
    // nullptr when nothing is stored under the key.
    std::shared_ptr<T> Get(const std::string& key) const {
        const std::shared_ptr<T>* value = this->Find(key);
        return value ? *value : nullptr;
    }
    // 1-based; nullptr outside 1..Count().
    std::shared_ptr<T> At(int pos) const {
        if (pos < 1 || static_cast<std::size_t>(pos) > this->entries_.size()) return nullptr;
        return this->entries_[static_cast<std::size_t>(pos) - 1].second;
    }
};

}  // namespace velmora
