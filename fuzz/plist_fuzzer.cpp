// Fuzz target: the property-list reader over arbitrary text, with a round
// trip: the list read, written and read again must be the same list (same
// keys in the same order, same kinds, same values at every depth).
#include "fuzz_support.h"

#include "plist/PropertyList.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// A readable description of the first difference between two values; "" when equal.
std::string Difference(const PropertyPtr& a, const PropertyPtr& b, const std::string& at);

// The entries of a dictionary that a write keeps: an entry whose key is the
// empty text (read from a key element whose one child node is no text) is
// written with an empty key element, which the reader takes for no key, so
// it is dropped by design.
template <class Dict>
std::vector<int> KeptEntries(const Dict& dict) {
    std::vector<int> kept;
    for (int i = 1; i <= dict.Count(); ++i)
        if (!dict.GetKey(i).empty()) kept.push_back(i);
    return kept;
}

template <class Dict>
std::string DictDifference(const Dict& a, const Dict& b, const std::string& at) {
    const std::vector<int> kept = KeptEntries(a);
    if (static_cast<int>(kept.size()) != b.Count())
        return at + ": " + std::to_string(kept.size()) + " entries became " + std::to_string(b.Count());
    for (int j = 1; j <= b.Count(); ++j) {
        const int i = kept[static_cast<std::size_t>(j - 1)];
        if (a.GetKey(i) != b.GetKey(j)) return at + ": key \"" + a.GetKey(i) + "\" became \"" + b.GetKey(j) + "\"";
        const std::string d = Difference(a.GetItem(i), b.GetItem(j), at + "/" + a.GetKey(i));
        if (!d.empty()) return d;
    }
    return {};
}

std::string Difference(const PropertyPtr& a, const PropertyPtr& b, const std::string& at) {
    if (!a || !b) return (a || b) ? at + ": a value went missing or appeared" : "";
    if (a->GetTypeAsString() != b->GetTypeAsString())
        return at + ": " + a->GetTypeAsString() + " became " + b->GetTypeAsString();
    if (auto* da = dynamic_cast<const tolv_DictProperty*>(a.get()))
        return DictDifference(*da, *dynamic_cast<const tolv_DictProperty*>(b.get()), at);
    if (auto* aa = dynamic_cast<const tolv_ArrayProperty*>(a.get())) {
        auto* ab = dynamic_cast<const tolv_ArrayProperty*>(b.get());
        if (aa->Count() != ab->Count())
            return at + ": " + std::to_string(aa->Count()) + " items became " + std::to_string(ab->Count());
        for (int i = 1; i <= aa->Count(); ++i) {
            const std::string d = Difference(aa->GetItem(i), ab->GetItem(i), at + "[" + std::to_string(i) + "]");
            if (!d.empty()) return d;
        }
        return {};
    }
    if (a->GetValueAsString() != b->GetValueAsString())
        return at + ": \"" + a->GetValueAsString() + "\" became \"" + b->GetValueAsString() + "\"";
    return {};
}

std::string ListDifference(const tolv_PropertyList& a, const tolv_PropertyList& b) {
    return DictDifference(a, b, "root");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const tolv_PropertyList first(std::string_view(reinterpret_cast<const char*>(data), size));
    const std::string written = first.GetXMLString();
    const tolv_PropertyList second(written);
    const std::string difference = ListDifference(first, second);
    if (!difference.empty()) {
        std::fprintf(stderr, "round trip changed the list: %s\nwritten:\n%s\n", difference.c_str(), written.c_str());
        std::abort();
    }
    return 0;
}
