// What the members read from one container share while they are read: its
// children of a name grouped by a key text, computed once instead of once per
// member, so that reading stays linear for large classes.
#pragma once

#include <pugixml.hpp>

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace velmora {

class ContainerIndex {
public:
    using Groups = std::unordered_map<std::string, std::vector<pugi::xml_node>>;

    explicit ContainerIndex(pugi::xml_node container) : container_(container) {}

    // Whether the index describes this container.
    bool Covers(pugi::xml_node node) const { return node && node == container_; }

    // The container's children named childName, grouped by key(child) in
    // document order. Computed on the first call for a (childName, code) pair;
    // key must give the same text for the same pair every time.
    template <class KeyFn>
    const Groups& GroupBy(const std::string& childName, std::int32_t code, KeyFn&& key) {
        auto [at, added] = groups_.try_emplace({childName, code});
        if (added) {
            for (pugi::xml_node child = container_.first_child(); child; child = child.next_sibling()) {
                if (child.type() == pugi::node_element && childName == child.name()) at->second[key(child)].push_back(child);
            }
        }
        return at->second;
    }

private:
    pugi::xml_node container_;
    std::map<std::pair<std::string, std::int32_t>, Groups> groups_;
};

}  // namespace velmora
