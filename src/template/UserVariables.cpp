/*
 * Builds the variable dictionary from name/value pairs and answers the value of a name.
 */
#include "template/UserVariables.h"

namespace velmora {

UserVariables::UserVariables(std::initializer_list<Entry> entries) {
    for (const auto& e : entries) Set(e.first, e.second);
}

UserVariables::UserVariables(const std::vector<Entry>& entries) {
    for (const auto& e : entries) Set(e.first, e.second);
}

std::string UserVariables::Value(const std::string& name) const {
    const std::string* v = Find(name);
    // A held name with an empty value and a missing name both answer the empty text; Find tells
    // them apart.
    return v ? *v : std::string();
}

}  // namespace velmora
