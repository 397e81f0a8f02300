/*
 * Implements the behaviour of the property values apart from their XML: the text forms of the
 * leaves, date and Base64 conversion, and the add, insert, remove and lookup operations of arrays
 * and dictionaries. The public Contains starts a fresh Visited set and hands it to the protected
 * step. Containers pass that step to SearchItems, which walks their children by 1-based position,
 * tests each one by identity, and goes into each child it has not met before through ContainsStep.
 * Adding a ready-made PropertyPtr runs this search first and drops a value the tree already holds.
 * The typed overloads build a new leaf, which no tree can hold yet, so they skip the search.
 */
#include "plist/Properties.h"

#include "model/Text.h"
#include "plist/PlistText.h"

using velmora::plist::Visited;

// ---- tolv_PropertyCore ----

bool tolv_PropertyCore::Contains(const PropertyPtr& value) const {
    // The set lives only for this one search, so an earlier search never hides a value from a
    // later one.
    Visited visited;
    return Contains(value.get(), visited);
}

// Leaves keep this answer. Only the containers override the step to look at children.
bool tolv_PropertyCore::Contains(const tolv_PropertyCore*, Visited&) const { return false; }

std::string tolv_PropertyCore::GetTypeAsString() const { return {}; }

std::string tolv_PropertyCore::GetValueAsString() const { return {}; }

std::string tolv_PropertyCore::RemoveWhiteSpace(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (c != '\n' && c != '\r' && c != '\t' && c != ' ') out += c;
    return out;
}

// ---- leaves ----

std::string tolv_IntegerProperty::GetValueAsString() const { return velmora::text::Str(value); }

std::string tolv_RealProperty::GetValueAsString() const { return velmora::plist::StrReal(value); }

std::string tolv_DateProperty::GetValueAsString() const { return mydate ? mydate->SQLDateTime() : std::string(); }

void tolv_DateProperty::SetValue(std::string_view text) {
    // Example: "2008-03-01T14:05:09Z" becomes "2008-03-01 14:05:09" after both replacements. An
    // SQL text with no "T" or "Z" passes through unchanged.
    std::string s = velmora::text::ReplaceAll(text, "T", " ");
    s = velmora::text::ReplaceAll(s, "Z", "");
    // A new date object is made each time, so a date shared through the DatePtr constructor is
    // left untouched.
    mydate = std::make_shared<velmora::plist::Date>();
    mydate->SetSQLDateTime(s);
}

std::string tolv_DataProperty::GetDecodedValueAsString() const { return velmora::plist::DecodeBase64(data); }

void tolv_DataProperty::SetValue(std::string_view text, bool isEncoded) {
    data = isEncoded ? RemoveWhiteSpace(text) : velmora::plist::EncodeBase64(text, 76);
}

// ---- containment search, shared by both containers ----

namespace {

template <typename GetAt>
bool SearchItems(int count, const tolv_PropertyCore* value, Visited& visited, GetAt getAt,
                 bool (*step)(const tolv_PropertyCore&, const tolv_PropertyCore*, Visited&)) {
    // Positions run from 1 to count to match the getAt callbacks: the array's callback subtracts
    // 1, and the dictionary's At takes 1-based positions.
    for (int i = 1; i <= count; ++i) {
        const tolv_PropertyCore* item = getAt(i);
        if (!item) continue;
        // The item is tested by identity before it is marked visited, so a value met a second time
        // is still found.
        if (item == value) return true;
        // insert().second is false for an item that was already searched. This stops a container
        // that holds itself, or a subtree held in two places, from being searched again and again.
        if (visited.insert(item).second && step(*item, value, visited)) return true;
    }
    return false;
}

}  // namespace

// ---- tolv_ArrayProperty ----

bool tolv_ArrayProperty::Contains(const tolv_PropertyCore* value, Visited& visited) const {
    return SearchItems(
        Count(), value, visited, [this](int i) { return items[static_cast<std::size_t>(i - 1)].get(); },
        &tolv_PropertyCore::ContainsStep);
}

void tolv_ArrayProperty::Append(bool value) { items.push_back(std::make_shared<tolv_BooleanProperty>(value)); }
void tolv_ArrayProperty::Append(const velmora::plist::DatePtr& value) {
    items.push_back(std::make_shared<tolv_DateProperty>(value));
}
void tolv_ArrayProperty::Append(double value) { items.push_back(std::make_shared<tolv_RealProperty>(value)); }
void tolv_ArrayProperty::Append(std::int32_t value) { items.push_back(std::make_shared<tolv_IntegerProperty>(value)); }
void tolv_ArrayProperty::Append(std::string value) {
    items.push_back(std::make_shared<tolv_StringProperty>(std::move(value)));
}
void tolv_ArrayProperty::Append(const PropertyPtr& value) {
    // After the first Append the object lies in the tree, so appending the same pointer a second
    // time does nothing.
    if (value && !Contains(value)) items.push_back(value);
}

void tolv_ArrayProperty::InsertChecked(int position, PropertyPtr value, bool search) {
    // Count() + 1 is refused, so Insert never appends, and an empty array refuses every insert.
    if (position < 1 || position > Count()) return;
    // search is false only for a newly made leaf, which no tree can hold yet.
    if (!value || (search && Contains(value))) return;
    items.insert(items.begin() + (position - 1), std::move(value));
}

// The typed inserts test the position before a leaf is made.
void tolv_ArrayProperty::Insert(int position, bool value) {
    // The range test here avoids building a leaf that InsertChecked would then throw away;
    // InsertChecked tests the range again.
    if (position >= 1 && position <= Count()) InsertChecked(position, std::make_shared<tolv_BooleanProperty>(value), false);
}
void tolv_ArrayProperty::Insert(int position, const velmora::plist::DatePtr& value) {
    if (position >= 1 && position <= Count()) InsertChecked(position, std::make_shared<tolv_DateProperty>(value), false);
}
void tolv_ArrayProperty::Insert(int position, double value) {
    if (position >= 1 && position <= Count()) InsertChecked(position, std::make_shared<tolv_RealProperty>(value), false);
}
void tolv_ArrayProperty::Insert(int position, std::int32_t value) {
    if (position >= 1 && position <= Count()) InsertChecked(position, std::make_shared<tolv_IntegerProperty>(value), false);
}
void tolv_ArrayProperty::Insert(int position, std::string value) {
    if (position >= 1 && position <= Count())
        InsertChecked(position, std::make_shared<tolv_StringProperty>(std::move(value)), false);
}
// A value passed in from outside may already lie in the tree, so the containment search is run.
void tolv_ArrayProperty::Insert(int position, const PropertyPtr& value) { InsertChecked(position, value, true); }

void tolv_ArrayProperty::Remove(int position) {
    // Later items move down: removing position 2 of 3 puts the old third item at position 2.
    if (position >= 1 && position <= Count()) items.erase(items.begin() + (position - 1));
}

PropertyPtr tolv_ArrayProperty::GetItem(int position) const {
    if (position < 1 || position > Count()) return nullptr;
    // Answers the held pointer itself, so any change made through it shows in this array.
    return items[static_cast<std::size_t>(position - 1)];
}

// ---- tolv_DictProperty ----

bool tolv_DictProperty::Contains(const tolv_PropertyCore* value, Visited& visited) const {
    return SearchItems(
        Count(), value, visited, [this](int i) { return children.At(i).get(); }, &tolv_PropertyCore::ContainsStep);
}

// Stores with no containment test; Read calls it directly because every value it reads is new.
void tolv_DictProperty::Store(const std::string& key, PropertyPtr value) { children.Set(key, std::move(value)); }

void tolv_DictProperty::Add(const std::string& key, bool value) {
    Store(key, std::make_shared<tolv_BooleanProperty>(value));
}
void tolv_DictProperty::Add(const std::string& key, const velmora::plist::DatePtr& value) {
    Store(key, std::make_shared<tolv_DateProperty>(value));
}
void tolv_DictProperty::Add(const std::string& key, double value) {
    Store(key, std::make_shared<tolv_RealProperty>(value));
}
void tolv_DictProperty::Add(const std::string& key, std::int32_t value) {
    Store(key, std::make_shared<tolv_IntegerProperty>(value));
}
void tolv_DictProperty::Add(const std::string& key, std::string value) {
    Store(key, std::make_shared<tolv_StringProperty>(std::move(value)));
}
void tolv_DictProperty::Add(const std::string& key, const PropertyPtr& value) {
    // The test covers the whole tree, including other keys: putting an object already held under
    // "a" under "b" as well is refused.
    if (value && !Contains(value)) Store(key, value);
}

void tolv_DictProperty::Remove(const std::string& key) { children.Remove(key); }

void tolv_DictProperty::Clear() { children.Clear(); }

std::string tolv_DictProperty::GetKey(int position) const { return children.KeyAt(position); }

PropertyPtr tolv_DictProperty::GetItem(int position) const { return children.At(position); }

PropertyPtr tolv_DictProperty::GetItem(const std::string& key) const { return children.Get(key); }

std::string tolv_DictProperty::GetItemAsString(int position) const {
    PropertyPtr v = GetItem(position);
    // A missing entry gives empty text, and so does a container, whose GetValueAsString answers
    // empty.
    return v ? v->GetValueAsString() : std::string();
}

std::string tolv_DictProperty::GetItemAsString(const std::string& key) const {
    PropertyPtr v = GetItem(key);
    return v ? v->GetValueAsString() : std::string();
}
