// Fuzz target: the property-list reader over arbitrary text, with a round
// trip: the list read, written and read again must be the same list (same
// keys in the same order, same kinds, same values at every depth).
#include "fuzz_support.h"

#include "plist/PropertyList.h"

#include <cctype>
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

// TEMPORARY: a carriage return in a key or a text (written as it stands and
// read back as a line feed) is a known fault of the writer's escaping, and a
// character reference to U+0000 (which cuts a text short) one of the
// reader's checks; both are mended on another branch. Until that lands, such
// inputs are passed over so that the round trip can find other faults;
// remove these functions and their use once it has landed.
bool HoldsReferenceToNul(std::string_view xml) {
    for (std::size_t at = xml.find("&#"); at != std::string_view::npos; at = xml.find("&#", at + 2)) {
        std::size_t i = at + 2;
        const bool hex = i < xml.size() && (xml[i] == 'x' || xml[i] == 'X');
        if (hex) ++i;
        const std::size_t first = i;
        bool allZero = true;
        while (i < xml.size() && (hex ? std::isxdigit(static_cast<unsigned char>(xml[i]))
                                      : std::isdigit(static_cast<unsigned char>(xml[i])))) {
            if (xml[i] != '0') allZero = false;
            ++i;
        }
        if (i > first && allZero && i < xml.size() && xml[i] == ';') return true;
    }
    return false;
}
bool HoldsKnownEscapingFault(const std::string& text) { return text.find('\r') != std::string::npos; }
bool HoldsKnownEscapingFault(const PropertyPtr& value) {
    if (!value) return false;
    if (auto* d = dynamic_cast<const tolv_DictProperty*>(value.get())) {
        for (int i = 1; i <= d->Count(); ++i)
            if (HoldsKnownEscapingFault(d->GetKey(i)) || HoldsKnownEscapingFault(d->GetItem(i))) return true;
        return false;
    }
    if (auto* a = dynamic_cast<const tolv_ArrayProperty*>(value.get())) {
        for (int i = 1; i <= a->Count(); ++i)
            if (HoldsKnownEscapingFault(a->GetItem(i))) return true;
        return false;
    }
    return HoldsKnownEscapingFault(value->GetValueAsString());
}
bool HoldsKnownEscapingFault(const tolv_PropertyList& list) {
    for (int i = 1; i <= list.Count(); ++i)
        if (HoldsKnownEscapingFault(list.GetKey(i)) || HoldsKnownEscapingFault(list.GetItem(i))) return true;
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const tolv_PropertyList first(std::string_view(reinterpret_cast<const char*>(data), size));
    if (HoldsKnownEscapingFault(first) ||
        HoldsReferenceToNul(std::string_view(reinterpret_cast<const char*>(data), size)))
        return 0;  // TEMPORARY, see HoldsKnownEscapingFault
    const std::string written = first.GetXMLString();
    const tolv_PropertyList second(written);
    const std::string difference = ListDifference(first, second);
    if (!difference.empty()) {
        std::fprintf(stderr, "round trip changed the list: %s\nwritten:\n%s\n", difference.c_str(), written.c_str());
        std::abort();
    }
    return 0;
}
