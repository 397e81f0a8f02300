/*
 * Reads a class element: the element's own steps run first, then the Superclass and Interfaces
 * children are read as project text, each in a step of its own under GuardedStep.
 */
#include "model/rbClass.h"

#include "model/ReadingGuard.h"
#include "model/Text.h"

namespace text = velmora::text;
using velmora::GuardedStep;

rbClass::rbClass() = default;

void rbClass::Constructor(pugi::xml_node e, const std::string& marker) {
    rbpElement::Constructor(e, marker);
    ExtractSuperclass(e);
    ExtractInterfaces(e);
}

void rbClass::ExtractInterfaces(pugi::xml_node e) {
    GuardedStep("2.1", [&] { interfaces = GetXMLText(e, "Interfaces"); });
}

void rbClass::ExtractSuperclass(pugi::xml_node e) {
    GuardedStep("2.2", [&] { superclass = GetXMLText(e, "Superclass"); });
}

std::string rbClass::GetInfo(const std::string& key, const PartsControl& pc) const {
    // Keys are matched with text::Equals; any key not matched here goes to the element.
    if (text::Equals(key, "SUPERCLASS")) return superclass.empty() ? "None" : superclass;
    if (text::Equals(key, "INTERFACES")) return interfaces.empty() ? "None" : interfaces;
    return rbpElement::GetInfo(key, pc);
}

std::string rbClass::GetInterfaces() const { return interfaces; }

std::string rbClass::GetSuperClass() const { return superclass; }

// The type code for classes; interfaces answer 2, menus 3 and modules 4.
int rbClass::GetType() const { return 1; }
