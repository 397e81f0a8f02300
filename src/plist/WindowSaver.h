// The window-state saver: moves the states of a window's controls into a
// property list, one entry per control keyed by its name, and back. It works
// on any window through the small interfaces below; the Qt adapter
// (plist/qt/QtWindowControls.h) presents a QWidget window through them.
#pragma once

#include "plist/PropertyList.h"

#include <memory>
#include <string>

namespace velmora {

// The kinds of control that the saver handles; Other is every kind it does not.
enum class ControlKind { Other, EditField, BevelButton, CheckBox, ComboBox, PopupMenu, Slider, RadioButton, Listbox };

// One control of a window. Each kind answers its own group of getters and
// setters below; the saver calls no other group for it. Rows and columns are
// counted from 0.
class WindowControl {
public:
    virtual ~WindowControl() = default;

    virtual std::string Name() const = 0;
    // Position in a control array (members share the name); negative outside one.
    virtual int Index() const = 0;
    virtual ControlKind Kind() const = 0;

    // Bevel buttons: whether the button keeps an on/off state; only those are saved.
    virtual bool KeepsOnOffState() const { return false; }

    // Edit field, combo box, popup menu (the selected row's text; setting it
    // is used for edit fields and combo boxes only).
    virtual std::string Text() const { return {}; }
    virtual void SetText(const std::string&) {}

    // Check box, bevel button, radio button. Switching a radio button of a
    // group on switches the others off.
    virtual bool IsOn() const { return false; }
    virtual void SetOn(bool) {}

    // Slider.
    virtual int IntValue() const { return 0; }
    virtual void SetIntValue(int) {}

    // Popup menu rows and list-box rows.
    virtual int ListCount() const { return 0; }
    // Popup menu: the text of a row, and selecting a row (-1 selects none).
    virtual std::string List(int) const { return {}; }
    virtual void SetListIndex(int) {}

    // List box.
    virtual int ColumnCount() const { return 0; }
    virtual std::string Cell(int, int) const { return {}; }
    virtual bool CellCheck(int, int) const { return false; }
    // The cell shows a check box (its own type, or its column's, is the check-box type).
    virtual bool IsCheckBoxCell(int, int) const { return false; }
    virtual void DeleteAllRows() {}
    // Adds a row at the end whose first column holds the text; it becomes LastIndex().
    virtual void AddRow(const std::string&) {}
    virtual int LastIndex() const { return -1; }
    virtual void SetCell(int, int, const std::string&) {}
    virtual void SetCellCheck(int, int, bool) {}
};

// A window's controls in the window's control order.
class ControlWindow {
public:
    virtual ~ControlWindow() = default;
    virtual int ControlCount() const = 0;
    // The control at a 0-based position; null where there is none.
    virtual WindowControl* Control(int position) const = 0;
};

}  // namespace velmora

// Functions without state. Control names, excluded names and popup row texts
// are compared exactly.
namespace tolv_WindowSaver {

// A new list with the state of every handled control of the window, except
// those whose name is one of the comma-separated names of exclusions (spaces
// removed; a name excludes every member of a control array of that name).
// Keys: the name; "name.index" for a member of a control array; the bare name
// for a radio-button array, whose integer entry is the index of the (last)
// member that is on, and which has no entry when none is on. Values: edit
// field, combo box and popup text as strings; check box, on/off bevel button
// and lone radio button as Booleans; slider as an integer; list box as an
// array of rows, each an array of cells, a cell being its text or, for a
// check-box cell, a two-item array of its text and its check state.
std::shared_ptr<tolv_PropertyList> CreatePlist(const velmora::ControlWindow& window, const std::string& exclusions);

// Applies every entry of the list to the control that its key names and
// answers true when every entry was applied. A missing list, an entry whose
// key names no control, a control of a kind not handled and a value of the
// wrong class make the answer false; the entry is then left out and the rest
// still applied.
bool SetControlsFromPlist(const velmora::ControlWindow& window, const tolv_PropertyList* list);
inline bool SetControlsFromPlist(const velmora::ControlWindow& window, const std::shared_ptr<tolv_PropertyList>& list) {
    return SetControlsFromPlist(window, list.get());
}

// The first control, in control order, that a key names: with exactly one
// full stop the name before it and the index after it ("choice.2",
// "choice.02"); otherwise the whole key as a name. Null when none matches.
velmora::WindowControl* FindControl(const velmora::ControlWindow& window, const std::string& key);

// Selects the first popup row whose text equals text; no row when none does.
// A popup without rows is left unchanged.
void SetPopup(velmora::WindowControl& popup, const std::string& text);

}  // namespace tolv_WindowSaver
