// Presents the widgets of a Qt window to the window-state saver.
//
// A widget is a control when it has an object name (names starting "qt_",
// Qt's own inner widgets, do not count); the object name is the control's
// name. Members of a control array share one object name and carry their
// index in the dynamic property "controlIndex" (see SetControlIndex).
// Controls are taken in the window's tab order (the focus chain), which
// raise() and lower() do not change.
//
// Kinds: QLineEdit is an edit field; QCheckBox a check box; QRadioButton a
// radio button; QToolButton a bevel button, saved when it is checkable; an
// editable QComboBox a combo box and any other QComboBox a popup menu;
// QSlider a slider; QTableWidget a list box. Every other widget is of a
// kind the saver does not handle.
#pragma once

#include "plist/WindowSaver.h"

#include <memory>
#include <vector>

class QTableWidget;
class QWidget;

namespace velmora {

// The dynamic property holding a control's index in its control array.
inline constexpr const char* kControlIndexProperty = "controlIndex";
// The dynamic property of a QTableWidget listing its check-box columns (a
// QList<int>): their cells are check-box cells, and rows added by the saver
// get a check box there. A single cell is a check-box cell when its item
// shows a check box (has a check state).
inline constexpr const char* kCheckBoxColumnsProperty = "checkBoxColumns";

// Makes the widget member index of the control array of its object name.
void SetControlIndex(QWidget* widget, int index);
// Marks a table column as a check-box column, or not.
void SetCheckBoxColumn(QTableWidget* table, int column, bool isCheckBoxColumn);

// The controls of a window as they stand when this object is made.
class QtControlWindow : public ControlWindow {
public:
    // A null window has no controls.
    explicit QtControlWindow(QWidget* window);
    ~QtControlWindow() override;

    int ControlCount() const override { return static_cast<int>(controls_.size()); }
    WindowControl* Control(int position) const override;

private:
    std::vector<std::unique_ptr<WindowControl>> controls_;
};

}  // namespace velmora
