// Classes and windows: elements with a superclass and interfaces.
#pragma once

#include "model/rbpElement.h"

class rbClass : public rbpElement {
public:
    rbClass();

    // The element steps, then the superclass and the interfaces.
    void Constructor(pugi::xml_node e, const std::string& marker) override;
    // "SUPERCLASS", "INTERFACES" ("None" when empty), then the element keys.
    std::string GetInfo(const std::string& key, const PartsControl& pc) const override;
    int GetType() const override;
    virtual std::string GetSuperClass() const;

protected:
    virtual void ExtractInterfaces(pugi::xml_node e);
    virtual void ExtractSuperclass(pugi::xml_node e);
    virtual std::string GetInterfaces() const;

    std::string interfaces;
    std::string superclass;
};
