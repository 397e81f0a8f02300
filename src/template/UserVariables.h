// The user variables of a document: an ordered dictionary from variable name
// to text. Names are matched by exact byte equality; entries keep the order in
// which they were first set (the order the document lists and saves them in).
// An index from name to position beside the order makes setting and looking
// up a name take constant time, so reading and writing a document is linear.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace velmora {

class UserVariables {
public:
    using Entry = std::pair<std::string, std::string>;  // name, value

    UserVariables() = default;
    // From name/value pairs in order; a repeated name keeps its first position
    // and takes the later value, as if each pair were Set in turn.
    UserVariables(std::initializer_list<Entry> entries);
    UserVariables(const std::vector<Entry>& entries);  // NOLINT: implicit on purpose

    // Sets the value of a name: replaces it in place, or appends a new entry.
    void Set(const std::string& name, const std::string& value);
    // Removes the name; false when it was not there. The later entries move
    // up one place.
    bool Remove(const std::string& name);

    bool HasKey(const std::string& name) const { return Find(name) != nullptr; }
    // The value of the name, or nullptr when the name is not held.
    const std::string* Find(const std::string& name) const;
    // The value of the name, or the empty text when the name is not held.
    std::string Value(const std::string& name) const;

    int Count() const { return static_cast<int>(entries_.size()); }
    const std::vector<Entry>& Entries() const { return entries_; }

private:
    std::vector<Entry> entries_;
    std::unordered_map<std::string, std::size_t> positions_;  // name to its place in entries_
};

}  // namespace velmora
