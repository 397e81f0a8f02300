// 1-based access to the model's own lists: a position outside 1..size answers
// the empty value of the element type.
#pragma once

#include <cstddef>

namespace velmora {

template <class List>
typename List::value_type ItemAt(const List& list, int pos) {
    if (pos < 1 || static_cast<std::size_t>(pos) > list.size()) return {};
    return list[static_cast<std::size_t>(pos) - 1];
}

// How many entries of a list of shared members are documented (or all of them).
template <class List>
int CountDocumented(const List& list, bool docsOnly) {
    if (!docsOnly) return static_cast<int>(list.size());
    int n = 0;
    for (const auto& item : list) {
        if (item->HasDocs()) ++n;
    }
    return n;
}

}  // namespace velmora
