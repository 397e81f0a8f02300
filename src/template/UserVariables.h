// The user variables of a document: an ordered dictionary from variable name
// to text. Names are matched by exact byte equality; entries keep the order in
// which they were first set (the order the document lists and saves them in).
// Setting and looking up a name take constant time (model/NamedMap.h), so
// reading and writing a document is linear.
#pragma once

#include "model/NamedMap.h"

#include <initializer_list>
#include <string>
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
    void Set(const std::string& name, const std::string& value) { map_.Set(name, value); }
    // Removes the name; false when it was not there. The later entries move
    // up one place.
    bool Remove(const std::string& name) { return map_.Remove(name); }

    bool HasKey(const std::string& name) const { return map_.Has(name); }
    // The value of the name, or nullptr when the name is not held.
    const std::string* Find(const std::string& name) const { return map_.Find(name); }
    // The value of the name, or the empty text when the name is not held.
    std::string Value(const std::string& name) const;

    int Count() const { return map_.Count(); }
    const std::vector<Entry>& Entries() const { return map_.Entries(); }

private:
    OrderedMap<std::string> map_;
};

}  // namespace velmora
