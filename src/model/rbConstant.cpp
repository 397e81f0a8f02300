/*
 * Reads three kinds of member: constants, menu handlers and properties. Each overrides only the
 * member steps that differ from rbSubElement, and each note is looked up under the marker extended
 * by a kind prefix and the name. Properties take their name and type from the fields of one
 * declaration text, not from separate children.
 */
#include "model/rbConstant.h"

#include "model/ReadingGuard.h"
#include "model/Text.h"
#include "model/tolv_XML.h"

namespace text = velmora::text;
using velmora::GuardedStep;

// ---- constants

rbConstant::rbConstant() = default;

void rbConstant::Constructor(pugi::xml_node item, pugi::xml_node parentElement, const std::string& marker,
                             const rbpElement* parent) {
    rbSubElement::Constructor(item, parentElement, marker, parent);
    // The value is read only after all the member steps.
    ExtractValue(item);
}

void rbConstant::ExtractMyNote(pugi::xml_node parentElement, const std::string& marker) {
    // The note key is the marker, then " C:" and the name, e.g. marker "M" and name "Pi" give "M
    // C:Pi".
    ExtractNote(parentElement, marker + " C:" + name);
}

void rbConstant::ExtractName(pugi::xml_node item) {
    GuardedStep("5.1", [&] { name = GetXMLText(item, "ItemName"); });
}

void rbConstant::ExtractType(pugi::xml_node item) {
    GuardedStep("5.2", [&] {
        // Read through tolv_XML rather than GetXMLText, so no Hex child is decoded and no encoding
        // is applied; an empty code leaves type as it was.
        const std::string code = tolv_XML::ExtractTextFromFirstMatch(item, "ItemType");
        if (code.empty()) return;
        static const char* const kTypes[] = {"String", "Integer", "Double", "Boolean", "Color"};
        const std::int32_t n = text::Val(code);
        // Codes 0 to 4 pick a name, e.g. "2" gives "Double"; any other number leaves type
        // unchanged.
        if (n >= 0 && n < 5) type = kTypes[n];
    });
}

void rbConstant::ExtractValue(pugi::xml_node item) {
    GuardedStep("5.3", [&] { value = GetXMLText(item, "ItemDef"); });
}

std::string rbConstant::GetInfo(const std::string& key, const PartsControl& pc) const {
    if (text::Equals(key, "VALUE")) return value;
    return rbSubElement::GetInfo(key, pc);
}

std::string rbConstant::GetValue() const { return value; }

// ---- menu handlers

rbMenuHandler::rbMenuHandler() = default;

void rbMenuHandler::ExtractMyNote(pugi::xml_node parentElement, const std::string& marker) {
    ExtractNote(parentElement, marker + " MH:" + name);
}

void rbMenuHandler::ExtractName(pugi::xml_node item) {
    GuardedStep("7.1", [&] { name = GetXMLText(item, "ItemName"); });
}

// ---- properties

rbProperty::rbProperty() = default;

std::string rbProperty::Declaration(pugi::xml_node item) const {
    pugi::xml_node declaration = tolv_XML::FirstMatch(item, "ItemDeclaration");
    return GetXMLText(declaration ? declaration : item);
}

void rbProperty::ExtractAccessScope(pugi::xml_node item) {
    GuardedStep("6.1", [&] {
        // A Flags attribute that is missing, empty or only blanks falls back to the member's own
        // way of reading the scope; otherwise its numeric value goes through ScopeFromFlags.
        const std::string flags = velmora::Require(item).attribute("Flags").value();
        if (text::Trim(flags).empty()) {
            rbSubElement::ExtractAccessScope(item);
            return;
        }
        accessScope = ScopeFromFlags(text::Val(flags));
    });
}

void rbProperty::ExtractMyNote(pugi::xml_node parentElement, const std::string& marker) {
    ExtractNote(parentElement, marker + " P:" + name);
}

// Words are the pieces between single blanks; two blanks make an empty word.
void rbProperty::ExtractName(pugi::xml_node item) {
    GuardedStep("6.2", [&] { name = text::NthField(Declaration(item), " ", 1); });
}

void rbProperty::ExtractType(pugi::xml_node item) {
    GuardedStep("6.3", [&] {
        const std::string declaration = Declaration(item);
        // Field 3 is taken only when the declaration has at least three fields; with fewer, type
        // keeps what it had.
        if (text::CountFields(declaration, " ") >= 3) type = text::NthField(declaration, " ", 3);
    });
}

std::string rbProperty::GetInfo(const std::string& key, const PartsControl& pc) const {
    // E.g. name "count" and type "Integer" give "count as Integer".
    if (text::Equals(key, "FULLTEXT")) return name + " as " + type;
    return rbSubElement::GetInfo(key, pc);
}
