// Temporary: the user-variable dictionary until the template engine's own lands.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace velmora {

class UserVariables {
public:
    using Entry = std::pair<std::string, std::string>;
    // Names compare exactly. An existing name keeps its place and takes the new value, while a new
    // name is added at the end, so Entries keeps the order of first setting.
    void Set(const std::string& name, const std::string& value) {
        for (auto& e : entries_)
            if (e.first == name) {
                e.second = value;
                return;
            }
        entries_.emplace_back(name, value);
    }
    // Answers false when no entry has the name.
    bool Remove(const std::string& name) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it)
            if (it->first == name) {
                entries_.erase(it);
                return true;
            }
        return false;
    }
    bool HasKey(const std::string& name) const { return Find(name) != nullptr; }
    // The pointer stays valid only until the next Set or Remove changes entries_.
    const std::string* Find(const std::string& name) const {
        for (const auto& e : entries_)
            if (e.first == name) return &e.second;
        return nullptr;
    }
    // A missing name and an empty value both give an empty string; HasKey tells them apart.
    std::string Value(const std::string& name) const {
        const std::string* v = Find(name);
        return v ? *v : std::string();
    }
    int Count() const { return static_cast<int>(entries_.size()); }
    const std::vector<Entry>& Entries() const { return entries_; }

private:
    std::vector<Entry> entries_;
};

}  // namespace velmora
