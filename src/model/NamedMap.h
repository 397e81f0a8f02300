// A map from name to element that enumerates in insertion order. Storing under
// a name already held replaces the value and keeps its position.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace velmora {

template <class T>
class NamedMap {
public:
    void Set(const std::string& key, std::shared_ptr<T> value) {
        auto found = index_.find(key);
        if (found != index_.end()) {
            entries_[found->second].second = std::move(value);
            return;
        }
        index_.emplace(key, entries_.size());
        entries_.emplace_back(key, std::move(value));
    }
    // nullptr when nothing is stored under the key.
    std::shared_ptr<T> Get(const std::string& key) const {
        auto found = index_.find(key);
        return found == index_.end() ? nullptr : entries_[found->second].second;
    }
    // 1-based; nullptr outside 1..Count().
    std::shared_ptr<T> At(int pos) const {
        if (pos < 1 || static_cast<std::size_t>(pos) > entries_.size()) return nullptr;
        return entries_[static_cast<std::size_t>(pos) - 1].second;
    }
    int Count() const { return static_cast<int>(entries_.size()); }
    bool Has(const std::string& key) const { return index_.count(key) != 0; }
    // 1-based; the empty text outside 1..Count().
    std::string KeyAt(int pos) const {
        if (pos < 1 || static_cast<std::size_t>(pos) > entries_.size()) return {};
        return entries_[static_cast<std::size_t>(pos) - 1].first;
    }
    // Removes the key's entry; the later entries move one place down.
    void Remove(const std::string& key) {
        auto found = index_.find(key);
        if (found == index_.end()) return;
        const std::size_t pos = found->second;
        index_.erase(found);
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(pos));
        for (std::size_t i = pos; i < entries_.size(); ++i) index_[entries_[i].first] = i;
    }
    void Clear() {
        entries_.clear();
        index_.clear();
    }
    // Entries in order, as (key, value) pairs.
    const std::vector<std::pair<std::string, std::shared_ptr<T>>>& Entries() const { return entries_; }

private:
    std::vector<std::pair<std::string, std::shared_ptr<T>>> entries_;
    std::unordered_map<std::string, std::size_t> index_;
};

}  // namespace velmora
