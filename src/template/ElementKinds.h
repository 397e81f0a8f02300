// The five element kinds as loops and conditions walk them: the selection's
// rows of a kind and the project's lookup of that kind.
#pragma once

#include "model/PartsControl.h"
#include "model/rbProject.h"

#include <memory>
#include <string>
#include <string_view>

namespace velmora {

enum class ElementKind : int { Class, Interface, Menu, Module, Window };

// The kind named by a project-level loop or condition (CLASSES, INTERFACES,
// MENUS, MODULES, WINDOWS); false for any other name.
bool ElementKindFromName(std::string_view name, ElementKind& kind);

// Calls visit(element) for each ticked row of the kind, in row order, whose
// element the project holds and that passes the documentation filter (it has
// documentation, or undocumented items are not ignored). visit answers true
// to stop the walk.
template <class Visit>
void ForEachSelectedElement(const rbProject& project, const PartsControl& parts, ElementKind kind, Visit&& visit);

// --- details ---

int CountRows(const PartsControl& parts, ElementKind kind);
bool IsRowChecked(const PartsControl& parts, ElementKind kind, int row);
std::string RowName(const PartsControl& parts, ElementKind kind, int row);
std::shared_ptr<rbpElement> LookupElement(const rbProject& project, ElementKind kind, const std::string& name);

template <class Visit>
void ForEachSelectedElement(const rbProject& project, const PartsControl& parts, ElementKind kind, Visit&& visit) {
    const int rows = CountRows(parts, kind);
    for (int row = 1; row <= rows; ++row) {
        if (!IsRowChecked(parts, kind, row)) continue;
        const std::shared_ptr<rbpElement> element = LookupElement(project, kind, RowName(parts, kind, row));
        if (!element) continue;
        if (element->HasDocs() || !parts.DoesIgnoreNoDocs()) {
            if (visit(*element)) return;
        }
    }
}

}  // namespace velmora
