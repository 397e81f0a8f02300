// A selection that documents a whole project: every element of the five
// kinds ticked in the model's order, every include row ticked, and "<BR>"
// after each note line and comment line. Used by the render driver and the
// benchmarks.
#pragma once

#include "model/PartsControl.h"
#include "model/RowSource.h"
#include "model/rbProject.h"

#include <string>

namespace velmora {

// The twelve rows of a document's include list (kind, scope, module hint), all ticked.
inline RowList AllIncludeRows() {
    return RowList{
        {{"Constants", "Public", "[Global]"}, true},     {{"Constants", "Protected", "[Public]"}, true},
        {{"Constants", "Private", ""}, true},            {{"Events", "", ""}, true},
        {{"Menu Handlers", "", ""}, true},               {{"Methods", "Public", "[Global]"}, true},
        {{"Methods", "Protected", "[Public]"}, true},    {{"Methods", "Private", ""}, true},
        {{"New Events", "", ""}, true},                  {{"Properties", "Public", "[Global]"}, true},
        {{"Properties", "Protected", "[Public]"}, true}, {{"Properties", "Private", ""}, true},
    };
}

// Fills the selection from the project: all elements ticked, all member kinds
// and scopes wanted, "<BR>" line ends, undocumented items kept unless asked.
inline void SelectEverything(const rbProject& project, PartsControl& parts, bool ignoreUndocumented = false) {
    auto rowsOf = [](int count, auto nameAt) {
        RowList rows;
        for (int i = 1; i <= count; ++i) rows.Add({nameAt(i)}, true);
        return rows;
    };
    parts.ProcessClasses(rowsOf(project.CountClasses(false), [&](int i) { return project.GetClassName(i); }));
    parts.ProcessInterfaces(rowsOf(project.CountInterfaces(false), [&](int i) { return project.GetInterfaceName(i); }));
    parts.ProcessModules(rowsOf(project.CountModules(false), [&](int i) { return project.GetModuleName(i); }));
    parts.ProcessWindows(rowsOf(project.CountWindows(false), [&](int i) { return project.GetWindowName(i); }));
    parts.ProcessMenus(rowsOf(project.CountMenus(false), [&](int i) { return project.GetMenuName(i); }));
    parts.ProcessIncludes(AllIncludeRows());
    parts.SetIgnoreNoDocs(ignoreUndocumented);
    parts.SetNoteLineEnd("<BR>");
    parts.SetCommentLineEnd("<BR>");
}

}  // namespace velmora
