// Constants, menu handlers and properties.
#pragma once

#include "model/rbSubElement.h"

class rbConstant : public rbSubElement {
public:
    rbConstant();

    void Constructor(pugi::xml_node item, pugi::xml_node parentElement, const std::string& marker,
                     const rbpElement* parent) override;
    // "VALUE", then the member keys.
    std::string GetInfo(const std::string& key, const PartsControl& pc) const override;
    virtual std::string GetValue() const;

protected:
    void ExtractMyNote(pugi::xml_node parentElement, const std::string& marker) override;
    void ExtractName(pugi::xml_node item) override;
    void ExtractType(pugi::xml_node item) override;
    virtual void ExtractValue(pugi::xml_node item);

    std::string value;
};

class rbMenuHandler : public rbSubElement {
public:
    rbMenuHandler();

protected:
    void ExtractMyNote(pugi::xml_node parentElement, const std::string& marker) override;
    void ExtractName(pugi::xml_node item) override;
};

class rbProperty : public rbSubElement {
public:
    rbProperty();
    // "FULLTEXT" (name + " as " + type), then the member keys.
    std::string GetInfo(const std::string& key, const PartsControl& pc) const override;

protected:
    void ExtractAccessScope(pugi::xml_node item) override;
    void ExtractMyNote(pugi::xml_node parentElement, const std::string& marker) override;
    void ExtractName(pugi::xml_node item) override;
    void ExtractType(pugi::xml_node item) override;

    // The declaration text: the project text of ItemDeclaration, else of the element itself.
    std::string Declaration(pugi::xml_node item) const;
};
