/*
 * Captures the states of a window's controls into a property list and applies such a list back to
 * the window. CreatePlist walks the controls in window order, skips excluded names and adds one
 * entry per handled control under the key from EntryKey; list boxes are turned into nested arrays
 * by CaptureListbox. SetControlsFromPlist walks the list's entries from 1, resolves each key with
 * FindControl and acts on the control's kind, using RestoreListbox for rows and SetPopup for popup
 * text. A failed entry only clears the returned flag, and later entries are still applied.
 */
#include "plist/WindowSaver.h"

#include "model/Text.h"
#include "plist/PlistText.h"

#include <algorithm>
#include <vector>

using velmora::ControlKind;
using velmora::ControlWindow;
using velmora::WindowControl;
namespace text = velmora::text;

namespace {

// A member of a control array gets "name.index" and any other control its bare name; for example
// Name "choice" with Index 2 gives "choice.2", which FindControl splits again at the full stop.
std::string EntryKey(const WindowControl& control) {
    const int index = control.Index();
    return index < 0 ? control.Name() : control.Name() + "." + text::Str(index);
}

// Rows and columns are read from 0, and every stored row holds exactly ColumnCount cells. A
// check-box cell becomes a two-item array of text and check state, which RestoreListbox recognises
// by that length of two.
std::shared_ptr<tolv_ArrayProperty> CaptureListbox(const WindowControl& list) {
    auto rows = std::make_shared<tolv_ArrayProperty>();
    const int rowCount = list.ListCount();
    const int columnCount = list.ColumnCount();
    for (int r = 0; r < rowCount; ++r) {
        auto row = std::make_shared<tolv_ArrayProperty>();
        for (int c = 0; c < columnCount; ++c) {
            if (list.IsCheckBoxCell(r, c)) {
                auto pair = std::make_shared<tolv_ArrayProperty>();
                pair->Append(list.Cell(r, c));
                pair->Append(list.CellCheck(r, c));
                row->Append(PropertyPtr(pair));
            } else {
                row->Append(list.Cell(r, c));
            }
        }
        rows->Append(PropertyPtr(row));
    }
    return rows;
}

// Null both when the value is empty and when it is of another class, so one test covers a missing
// value and a wrong one.
template <typename T>
const T* As(const PropertyPtr& value) {
    return dynamic_cast<const T*>(value.get());
}

// Rebuilds the rows of a list box; answers false when a row or cell could not be applied.
bool RestoreListbox(WindowControl& list, const tolv_ArrayProperty& rows) {
    bool ok = true;
    // The list is emptied first, so afterwards it holds only the restored rows; an empty array
    // leaves it with no rows.
    list.DeleteAllRows();
    // Stored arrays are read from 1 while list columns count from 0, hence the c - 1 when a cell
    // is written.
    for (int r = 1; r <= rows.Count(); ++r) {
        const auto* row = As<tolv_ArrayProperty>(rows.GetItem(r));
        if (!row) {
            ok = false;
            continue;
        }
        // Only the first cell adds a row. When it is not applied, the later
        // cells of the stored row have no row of their own and are dropped,
        // so that they never overwrite an earlier row.
        bool rowAdded = false;
        for (int c = 1; c <= row->Count(); ++c) {
            const PropertyPtr cell = row->GetItem(c);
            std::string cellText;
            bool hasCheck = false;
            bool checked = false;
            // A two-item array is read as text plus check state. An array of any other length
            // falls through to the last branch and counts as a failure.
            if (const auto* pair = As<tolv_ArrayProperty>(cell); pair && pair->Count() == 2) {
                const auto* first = As<tolv_StringProperty>(pair->GetItem(1));
                const auto* second = As<tolv_BooleanProperty>(pair->GetItem(2));
                if (!first || !second) {
                    ok = false;
                    continue;
                }
                cellText = first->GetValueAsString();
                hasCheck = true;
                checked = second->GetValue();
            } else if (const auto* str = As<tolv_StringProperty>(cell)) {
                cellText = str->GetValueAsString();
            } else {
                ok = false;  // missing, another class, or an array of another length
                continue;
            }
            // Stored cells beyond the list's current column count are parsed but not written; this
            // does not clear ok unless the cell itself was malformed.
            if (c > list.ColumnCount()) continue;
            // Example: the stored row ["a", ["b", true]] calls AddRow("a"), then
            // SetCell(LastIndex(), 1, "b") and SetCellCheck(LastIndex(), 1, true).
            if (c == 1) {
                list.AddRow(cellText);
                rowAdded = true;
            } else if (rowAdded) {
                list.SetCell(list.LastIndex(), c - 1, cellText);
            } else {
                continue;
            }
            // For the first cell this sets the check of column 0 of the row just added.
            if (hasCheck) list.SetCellCheck(list.LastIndex(), c - 1, checked);
        }
    }
    return ok;
}

}  // namespace

namespace tolv_WindowSaver {

std::shared_ptr<tolv_PropertyList> CreatePlist(const ControlWindow& window, const std::string& exclusions) {
    // For example, "name, city" becomes "name,city" after the spaces are removed, and that splits
    // into "name" and "city".
    const std::vector<std::string> excluded = text::Split(text::RemoveAll(exclusions, ' '), ",");
    auto list = std::make_shared<tolv_PropertyList>();
    const int count = window.ControlCount();
    for (int i = 0; i < count; ++i) {
        const WindowControl* control = window.Control(i);
        if (!control) continue;
        const std::string name = control->Name();
        // The match is on the name alone, so one excluded name leaves out every member of a
        // control array of that name.
        if (std::any_of(excluded.begin(), excluded.end(), [&](const std::string& x) { return text::Equals(x, name); }))
            continue;
        switch (control->Kind()) {
            case ControlKind::EditField:
            case ControlKind::ComboBox:
            case ControlKind::PopupMenu: list->Add(EntryKey(*control), control->Text()); break;
            case ControlKind::BevelButton:
                // Bevel buttons that keep no on/off state add no entry.
                if (control->KeepsOnOffState()) list->Add(EntryKey(*control), control->IsOn());
                break;
            case ControlKind::CheckBox: list->Add(EntryKey(*control), control->IsOn()); break;
            // The slider value is stored as a 32-bit integer, which SetControlsFromPlist reads
            // back as an integer property.
            case ControlKind::Slider: list->Add(EntryKey(*control), static_cast<std::int32_t>(control->IntValue())); break;
            case ControlKind::RadioButton:
                // A lone radio button stores a Boolean under its name. In an array, only a member
                // that is on adds its index under the bare name, so an array with none on adds
                // nothing.
                if (control->Index() < 0)
                    list->Add(name, control->IsOn());
                else if (control->IsOn())
                    list->Add(name, static_cast<std::int32_t>(control->Index()));
                break;
            case ControlKind::Listbox: list->Add(EntryKey(*control), PropertyPtr(CaptureListbox(*control))); break;
            case ControlKind::Other: break;
        }
    }
    return list;
}

WindowControl* FindControl(const ControlWindow& window, const std::string& key) {
    // Only a key with exactly one full stop is split; "a.b.c" is looked up whole as a name.
    const bool byIndex = text::CountFields(key, ".") == 2;
    const std::string name = byIndex ? text::NthField(key, ".", 1) : key;
    // The index is parsed as a number, so "choice.02" and "choice.2" both match Index 2.
    const double index = byIndex ? velmora::plist::ValReal(text::NthField(key, ".", 2)) : 0.0;
    const int count = window.ControlCount();
    for (int i = 0; i < count; ++i) {
        WindowControl* control = window.Control(i);
        if (!control || !text::Equals(control->Name(), name)) continue;
        // Without an index the first control of that name is returned. For a radio-button array's
        // bare key, that is the first member, whose non-negative Index selects the integer branch
        // in SetControlsFromPlist.
        if (!byIndex || static_cast<double>(control->Index()) == index) return control;
    }
    return nullptr;
}

void SetPopup(WindowControl& popup, const std::string& text) {
    const int rows = popup.ListCount();
    // Without rows the current selection is kept. With rows, text that matches none of them clears
    // the selection through SetListIndex(-1).
    if (rows <= 0) return;
    for (int i = 0; i < rows; ++i) {
        if (text::Equals(popup.List(i), text)) {
            popup.SetListIndex(i);
            return;
        }
    }
    popup.SetListIndex(-1);
}

bool SetControlsFromPlist(const ControlWindow& window, const tolv_PropertyList* list) {
    if (!list) return false;
    bool ok = true;
    for (int i = 1; i <= list->Count(); ++i) {
        const std::string key = list->GetKey(i);
        const PropertyPtr value = list->GetItem(i);
        // An empty value is handled like a key that names no control: the entry is skipped and the
        // result becomes false.
        WindowControl* control = value ? FindControl(window, key) : nullptr;
        if (!control) {
            ok = false;
            continue;
        }
        switch (control->Kind()) {
            case ControlKind::EditField:
            case ControlKind::ComboBox: control->SetText(value->GetValueAsString()); break;
            case ControlKind::PopupMenu: SetPopup(*control, value->GetValueAsString()); break;
            case ControlKind::BevelButton:
                // A bevel button without an on/off state fails the entry; one that keeps a state
                // is then handled like a check box.
                if (!control->KeepsOnOffState()) {
                    ok = false;
                    break;
                }
                [[fallthrough]];
            case ControlKind::CheckBox:
                if (const auto* b = As<tolv_BooleanProperty>(value))
                    control->SetOn(b->GetValue());
                else
                    ok = false;
                break;
            case ControlKind::Slider:
                if (const auto* n = As<tolv_IntegerProperty>(value))
                    control->SetIntValue(n->GetValue());
                else
                    ok = false;
                break;
            case ControlKind::RadioButton:
                if (control->Index() < 0) {
                    if (const auto* b = As<tolv_BooleanProperty>(value))
                        control->SetOn(b->GetValue());
                    else
                        ok = false;
                } else if (const auto* n = As<tolv_IntegerProperty>(value)) {
                    // The stored integer is turned back into "name.n" to find the member that was
                    // on; switching it on switches the rest of its group off.
                    WindowControl* member = FindControl(window, control->Name() + "." + text::Str(n->GetValue()));
                    if (member && member->Kind() == ControlKind::RadioButton)
                        member->SetOn(true);
                    else
                        ok = false;
                } else {
                    ok = false;
                }
                break;
            case ControlKind::Listbox:
                if (const auto* rows = As<tolv_ArrayProperty>(value))
                    ok = RestoreListbox(*control, *rows) && ok;
                else
                    ok = false;
                break;
            // Controls of unhandled kinds cannot take a value, so their entries count as failures.
            case ControlKind::Other: ok = false; break;
        }
    }
    return ok;
}

}  // namespace tolv_WindowSaver
