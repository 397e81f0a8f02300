/*
 * Maps the five project-level kind names to element kinds and dispatches each per-kind question
 * (row count, tick state, row name, project lookup) to the matching PartsControl or rbProject
 * call. ForEachSelectedElement in the header chains these: it counts rows, then for each ticked
 * row fetches its name and looks the element up. Each switch names every enumerator, so its
 * trailing return is reached only for a value outside the five.
 */
#include "template/ElementKinds.h"

#include "model/Text.h"

namespace velmora {

bool ElementKindFromName(std::string_view name, ElementKind& kind) {
    struct Entry {
        const char* name;
        ElementKind kind;
    };
    // Names are compared with text::Equals; the first matching entry sets kind, and kind is left
    // untouched when none matches.
    static const Entry kNames[] = {{"CLASSES", ElementKind::Class},
                                   {"INTERFACES", ElementKind::Interface},
                                   {"MENUS", ElementKind::Menu},
                                   {"MODULES", ElementKind::Module},
                                   {"WINDOWS", ElementKind::Window}};
    for (const auto& e : kNames) {
        if (text::Equals(name, e.name)) {
            kind = e.kind;
            return true;
        }
    }
    return false;
}

int CountRows(const PartsControl& parts, ElementKind kind) {
    switch (kind) {
        // Rows are numbered from 1, as ForEachSelectedElement walks 1 to this count.
        case ElementKind::Class: return parts.CountClasses(false);
        case ElementKind::Interface: return parts.CountInterfaces(false);
        case ElementKind::Menu: return parts.CountMenus(false);
        case ElementKind::Module: return parts.CountModules(false);
        case ElementKind::Window: return parts.CountWindows(false);
    }
    return 0;
}

bool IsRowChecked(const PartsControl& parts, ElementKind kind, int row) {
    switch (kind) {
        case ElementKind::Class: return parts.IsClassChecked(row);
        case ElementKind::Interface: return parts.IsInterfaceChecked(row);
        case ElementKind::Menu: return parts.IsMenuChecked(row);
        case ElementKind::Module: return parts.IsModuleChecked(row);
        case ElementKind::Window: return parts.IsWindowChecked(row);
    }
    return false;
}

std::string RowName(const PartsControl& parts, ElementKind kind, int row) {
    switch (kind) {
        case ElementKind::Class: return parts.GetClassName(row);
        case ElementKind::Interface: return parts.GetInterfaceName(row);
        case ElementKind::Menu: return parts.GetMenuName(row);
        case ElementKind::Module: return parts.GetModuleName(row);
        case ElementKind::Window: return parts.GetWindowName(row);
    }
    return {};
}

// A null answer makes ForEachSelectedElement skip the row, so a ticked row naming an element the
// project does not hold renders nothing.
std::shared_ptr<rbpElement> LookupElement(const rbProject& project, ElementKind kind, const std::string& name) {
    switch (kind) {
        case ElementKind::Class: return project.GetClass(name);
        case ElementKind::Interface: return project.GetInterface(name);
        case ElementKind::Menu: return project.GetMenu(name);
        case ElementKind::Module: return project.GetModule(name);
        case ElementKind::Window: return project.GetWindow(name);
    }
    return nullptr;
}

}  // namespace velmora
