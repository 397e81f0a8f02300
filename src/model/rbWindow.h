// Windows: classes whose members, note and superclass stand in the form
// definition (FormDefn) in older files, and in the window block itself in
// files without one.
#pragma once

#include "model/rbClass.h"

class rbWindow : public rbClass {
public:
    rbWindow();
    int GetType() const override;

protected:
    void ExtractConstants(pugi::xml_node e, const std::string& marker) override;
    void ExtractEvents(pugi::xml_node e, const std::string& marker) override;
    void ExtractMenuHandlers(pugi::xml_node e, const std::string& marker) override;
    void ExtractMethods(pugi::xml_node e, const std::string& marker) override;
    void ExtractNote(const std::string& title, pugi::xml_node e) override;
    void ExtractProperties(pugi::xml_node e, const std::string& marker) override;
    void ExtractSuperclass(pugi::xml_node e) override;
};
