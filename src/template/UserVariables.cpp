#include "template/UserVariables.h"

#include "model/Text.h"

namespace velmora {

UserVariables::UserVariables(std::initializer_list<Entry> entries) {
    for (const auto& e : entries) Set(e.first, e.second);
}

UserVariables::UserVariables(const std::vector<Entry>& entries) {
    for (const auto& e : entries) Set(e.first, e.second);
}

void UserVariables::Set(const std::string& name, const std::string& value) {
    for (auto& e : entries_) {
        if (text::Equals(e.first, name)) {
            e.second = value;
            return;
        }
    }
    entries_.emplace_back(name, value);
}

bool UserVariables::Remove(const std::string& name) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if (text::Equals(it->first, name)) {
            entries_.erase(it);
            return true;
        }
    }
    return false;
}

const std::string* UserVariables::Find(const std::string& name) const {
    for (const auto& e : entries_) {
        if (text::Equals(e.first, name)) return &e.second;
    }
    return nullptr;
}

std::string UserVariables::Value(const std::string& name) const {
    const std::string* v = Find(name);
    return v ? *v : std::string();
}

}  // namespace velmora
