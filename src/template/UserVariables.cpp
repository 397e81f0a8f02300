#include "template/UserVariables.h"

namespace velmora {

UserVariables::UserVariables(std::initializer_list<Entry> entries) {
    for (const auto& e : entries) Set(e.first, e.second);
}

UserVariables::UserVariables(const std::vector<Entry>& entries) {
    for (const auto& e : entries) Set(e.first, e.second);
}

void UserVariables::Set(const std::string& name, const std::string& value) {
    const auto [at, added] = positions_.try_emplace(name, entries_.size());
    if (added)
        entries_.emplace_back(name, value);
    else
        entries_[at->second].second = value;
}

bool UserVariables::Remove(const std::string& name) {
    const auto at = positions_.find(name);
    if (at == positions_.end()) return false;
    const std::size_t place = at->second;
    positions_.erase(at);
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(place));
    for (std::size_t i = place; i < entries_.size(); ++i) positions_[entries_[i].first] = i;
    return true;
}

const std::string* UserVariables::Find(const std::string& name) const {
    const auto at = positions_.find(name);
    return at == positions_.end() ? nullptr : &entries_[at->second].second;
}

std::string UserVariables::Value(const std::string& name) const {
    const std::string* v = Find(name);
    return v ? *v : std::string();
}

}  // namespace velmora
