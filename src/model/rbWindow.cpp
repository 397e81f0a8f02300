#include "model/rbWindow.h"

#include "model/tolv_XML.h"

// Files with a form definition keep the window's members, note and superclass
// in FormDefn; some of them also keep members directly in the window block,
// which are read too unless FormDefn already declares the same member. Files
// without FormDefn keep everything in the window block.

namespace {

pugi::xml_node FormDefn(pugi::xml_node e) { return tolv_XML::FirstMatch(e, "FormDefn"); }

}  // namespace

rbWindow::rbWindow() = default;

int rbWindow::GetType() const { return 5; }

void rbWindow::ExtractConstants(pugi::xml_node e, const std::string& marker) {
    pugi::xml_node form = FormDefn(e);
    rbpElement::ExtractConstants(form ? form : e, marker);
    if (form) BuildMembers(constants, e, "Constant", marker, /*skipKnown=*/true);
}

void rbWindow::ExtractEvents(pugi::xml_node e, const std::string& marker) {
    pugi::xml_node form = FormDefn(e);
    rbpElement::ExtractEvents(form ? form : e, marker);
    if (form) BuildMembers(events, e, "HookInstance", marker, /*skipKnown=*/true);
}

void rbWindow::ExtractMenuHandlers(pugi::xml_node e, const std::string& marker) {
    pugi::xml_node form = FormDefn(e);
    rbpElement::ExtractMenuHandlers(form ? form : e, marker);
    if (form) BuildMembers(menuhandlers, e, "MenuHandler", marker, /*skipKnown=*/true);
}

void rbWindow::ExtractMethods(pugi::xml_node e, const std::string& marker) {
    pugi::xml_node form = FormDefn(e);
    rbpElement::ExtractMethods(form ? form : e, marker);
    if (form) BuildMembers(methods, e, "Method", marker, /*skipKnown=*/true);
}

void rbWindow::ExtractProperties(pugi::xml_node e, const std::string& marker) {
    pugi::xml_node form = FormDefn(e);
    rbpElement::ExtractProperties(form ? form : e, marker);
    if (form) BuildMembers(properties, e, "Property", marker, /*skipKnown=*/true);
}

void rbWindow::ExtractNote(const std::string& title, pugi::xml_node e) {
    pugi::xml_node form = FormDefn(e);
    rbpElement::ExtractNote(title, form ? form : e);
}

void rbWindow::ExtractSuperclass(pugi::xml_node e) {
    // The superclass is guarded (2.2) by the class step; finding FormDefn is not.
    pugi::xml_node form = FormDefn(e);
    rbClass::ExtractSuperclass(form ? form : e);
}
