// The lines of one documentation note, read from the note's ItemSource element.
#pragma once

#include "model/rbSubElement.h"

class rbNote : public rbSubElement {
public:
    rbNote();
    using rbSubElement::Constructor;

    // Reads the note from its ItemSource element. The first NoteLine is the
    // title and is skipped; the last line is dropped only when it is empty.
    virtual void Constructor(pugi::xml_node source);

    virtual int CountLines() const;
    // 1-based; "" outside 1..CountLines().
    virtual std::string GetLine(int pos) const;
    // Every line followed by the selection's note line end.
    virtual std::string GetText(const PartsControl& pc) const;

    // Builds a note from an ItemSource element and reads it.
    static std::shared_ptr<rbNote> Make(pugi::xml_node source);

protected:
    std::vector<std::string> notelines;
};
