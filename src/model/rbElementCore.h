// Base of every element and member of the project model: name, text-encoding
// code, attached notes and menu items, and the one way project text is read
// (a Hex child wins and is decoded; the text is converted to UTF-8 by code).
#pragma once

#include "model/PartsControl.h"

#include <pugixml.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class rbMenuItem;
class rbNote;

class rbElementCore {
public:
    virtual ~rbElementCore();
    rbElementCore(const rbElementCore&) = delete;
    rbElementCore& operator=(const rbElementCore&) = delete;

    // Lines of the first attached note; 0 without a note.
    virtual int CountNoteLines() const;

    // Project text of a node with the item's own encoding; "" for a null node.
    virtual std::string GetXMLText(pugi::xml_node node) const;
    // Project text of a node converted with the given code; "" for a null node.
    virtual std::string GetXMLText(pugi::xml_node node, std::int32_t code) const;
    // Project text of node's first child named name, with the item's own encoding.
    virtual std::string GetXMLText(pugi::xml_node node, const std::string& name) const;
    // The same with the given code; "" without such a child. Raises
    // velmora::NilObjectError for a null node.
    virtual std::string GetXMLText(pugi::xml_node node, const std::string& name, std::int32_t code) const;

    // True when at least one note is attached.
    virtual bool HasNote() const;

protected:
    rbElementCore();

    virtual std::string ConvertToUTF8(const std::string& text) const;
    virtual std::string ConvertToUTF8(const std::string& text, std::int32_t code) const;
    virtual std::string DecodeHex(const std::string& hex) const;
    // The text of every attached note, each line followed by the note line end.
    std::string NotesText(const PartsControl& pc) const;

    std::vector<std::shared_ptr<rbMenuItem>> menuitems;
    std::int32_t myencoding = 0;
    std::string name;
    std::vector<std::shared_ptr<rbNote>> notes;
};
