// New events (Hook), events (HookInstance) and methods (Method).
#pragma once

#include "model/rbSubElement.h"

class rbNewEvent : public rbSubElement {
public:
    rbNewEvent();

    // Reads the encoding, parameters and return type first (an overloaded
    // method's note title holds them), then the member steps.
    void Constructor(pugi::xml_node item, pugi::xml_node parentElement, const std::string& marker,
                     const rbpElement* parent) override;
    // "PARAMS", "RETURNTYPE", "FUNC", then the member keys.
    std::string GetInfo(const std::string& key, const PartsControl& pc) const override;
    // name(params), followed by " as " and the return type when there is one.
    virtual std::string GetFullFunctionText() const;

protected:
    void ExtractMyNote(pugi::xml_node parentElement, const std::string& marker) override;
    void ExtractName(pugi::xml_node item) override;
    virtual void ExtractParams(pugi::xml_node item);
    virtual void ExtractReturnType(pugi::xml_node item);

    std::string params;
    std::string returnType;
};

class rbEvent : public rbNewEvent {
public:
    rbEvent();
    std::string GetInfo(const std::string& key, const PartsControl& pc) const override;

protected:
    void ExtractMyNote(pugi::xml_node parentElement, const std::string& marker) override;
};

class rbMethod : public rbEvent {
public:
    rbMethod();
    std::string GetInfo(const std::string& key, const PartsControl& pc) const override;

protected:
    void ExtractMyNote(pugi::xml_node parentElement, const std::string& marker) override;
    // How many Method children of parentElement are named name (this one included).
    virtual int CountParentMethods(pugi::xml_node parentElement, const std::string& name) const;
};
