// The window-state saver on a real Qt window.
#include "plist/plist_test_support.h"
#include "plist/qt/QtWindowControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTableWidget>
#include <QToolButton>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

using velmora::testing::Entries;

namespace {

// Builds a widget owned by parent, which deletes it with the window; the object name is the key
// the saver files it under.
template <typename W>
W* Make(QWidget* parent, const char* name) {
    auto* w = new W(parent);
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

class QtWindowSaver : public ::testing::Test {
protected:
    QtWindowSaver() {
        window = std::make_unique<QWidget>();
        edit = Make<QLineEdit>(window.get(), "edit");
        edit->setText("hello");
        check = Make<QCheckBox>(window.get(), "check");
        check->setChecked(true);
        // The three buttons share the name "mode" and carry indexes 0 to 2, so the group is saved
        // as one integer, the index of the checked button.
        for (int i = 0; i < 3; ++i) {
            mode[i] = Make<QRadioButton>(window.get(), "mode");
            velmora::SetControlIndex(mode[i], i);
        }
        mode[1]->setChecked(true);
        // Radio buttons in one parent exclude each other, so lone lives in its own widget;
        // otherwise checking it would uncheck mode[1].
        auto* box = new QWidget(window.get());  // its own radio group
        lone = Make<QRadioButton>(box, "lone");
        lone->setChecked(true);
        popup = Make<QComboBox>(window.get(), "popup");
        // The duplicate "two" shows that the popup is saved by its text, not by its row.
        popup->addItems({"one", "two", "two"});
        popup->setCurrentIndex(1);
        combo = Make<QComboBox>(window.get(), "combo");
        combo->setEditable(true);
        combo->addItems({"a", "b"});
        // An editable combo box keeps text that matches none of its items.
        combo->setCurrentText("free text");
        slider = Make<QSlider>(window.get(), "slider");
        slider->setRange(0, 100);
        slider->setValue(42);
        bevel = Make<QToolButton>(window.get(), "bevel");
        bevel->setCheckable(true);
        bevel->setChecked(true);
        // Not checkable, so tool is counted as a control but adds no entry.
        tool = Make<QToolButton>(window.get(), "tool");
        list = Make<QTableWidget>(window.get(), "lb");
        list->setColumnCount(2);
        // Column 0 is marked as a check-box column, so its cells also save their check state.
        velmora::SetCheckBoxColumn(list, 0, true);
        list->setRowCount(2);
        const char* texts[2][2] = {{"a", "x"}, {"b", "y"}};
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 2; ++c) {
                auto* item = new QTableWidgetItem(texts[r][c]);
                if (c == 0) item->setCheckState(r == 0 ? Qt::Checked : Qt::Unchecked);
                list->setItem(r, c, item);
            }
        // Named but not saved, like tool; the spin box's inner edit has a name starting with "qt_"
        // and is skipped, and the unnamed label is not a control.
        Make<QPushButton>(window.get(), "push");
        Make<QSpinBox>(window.get(), "spin");  // holds Qt's own inner line edit
        new QLabel("no name", window.get());
    }

    std::shared_ptr<tolv_PropertyList> Capture() {
        return tolv_WindowSaver::CreatePlist(velmora::QtControlWindow(window.get()), "");
    }
    bool Apply(const tolv_PropertyList& l) {
        return tolv_WindowSaver::SetControlsFromPlist(velmora::QtControlWindow(window.get()), &l);
    }

    std::unique_ptr<QWidget> window;
    QLineEdit* edit;
    QCheckBox* check;
    QRadioButton* mode[3];
    QRadioButton* lone;
    QComboBox *popup, *combo;
    QSlider* slider;
    QToolButton *bevel, *tool;
    QTableWidget* list;
};

// Entries follow creation order; an array's text form is empty, so "lb" shows nothing after its
// type.
const char* const kCaptured =
    "edit=string:hello,check=boolean:true,mode=integer:1,lone=boolean:true,popup=string:two,"
    "combo=string:free text,slider=integer:42,bevel=boolean:true,lb=array:";

}  // namespace

TEST_F(QtWindowSaver, CapturesNamedControlsInTabOrder) {
    EXPECT_EQ(Entries(*Capture()), kCaptured);
    // The check-box column's cells are pairs of text and check state; the other column's cells are texts.
    auto rows = std::dynamic_pointer_cast<tolv_ArrayProperty>(Capture()->GetItem("lb"));
    ASSERT_TRUE(rows && rows->Count() == 2);
    auto row = std::dynamic_pointer_cast<tolv_ArrayProperty>(rows->GetItem(1));
    ASSERT_TRUE(row && row->Count() == 2);
    EXPECT_EQ(row->GetItem(1)->GetTypeAsString(), "array");
    EXPECT_EQ(row->GetItem(2)->GetTypeAsString(), "string");
    // Stacking order does not change the control order.
    edit->raise();
    check->lower();
    EXPECT_EQ(Entries(*Capture()), kCaptured);
    // Only named widgets count, and not Qt's inner ones.
    velmora::QtControlWindow controls(window.get());
    for (int i = 0; i < controls.ControlCount(); ++i) {
        const std::string name = controls.Control(i)->Name();
        EXPECT_FALSE(name.empty() || name.rfind("qt_", 0) == 0) << name;
    }
    // All fourteen named widgets are controls, push, tool and spin included, numbered 0 to 13, so
    // index 14 is past the end.
    EXPECT_EQ(controls.ControlCount(), 14);
    EXPECT_EQ(controls.Control(14), nullptr);
    EXPECT_EQ(velmora::QtControlWindow(nullptr).ControlCount(), 0);
}

TEST_F(QtWindowSaver, RestoresWhatWasCaptured) {
    auto saved = Capture();
    // Reading back the XML text checks the round trip through the file form, not just the objects
    // in memory.
    tolv_PropertyList reread(saved->GetXMLString());

    edit->setText("changed");
    check->setChecked(false);
    mode[2]->setChecked(true);
    lone->setChecked(false);
    popup->setCurrentIndex(0);
    combo->setCurrentText("b");
    slider->setValue(3);
    bevel->setChecked(false);
    list->setRowCount(0);

    EXPECT_TRUE(Apply(reread));
    EXPECT_EQ(Entries(reread), Entries(*Capture()));
    EXPECT_TRUE(mode[1]->isChecked());
    EXPECT_FALSE(mode[2]->isChecked());
    EXPECT_EQ(popup->currentIndex(), 1);
    ASSERT_EQ(list->rowCount(), 2);
    EXPECT_EQ(list->item(1, 0)->text(), "b");
    EXPECT_EQ(list->item(1, 1)->text(), "y");
    EXPECT_EQ(list->item(0, 0)->checkState(), Qt::Checked);
    EXPECT_EQ(list->item(1, 0)->checkState(), Qt::Unchecked);
    // Restoring gives a cell a check state only in a column marked as a check-box column.
    EXPECT_FALSE(list->item(0, 1)->data(Qt::CheckStateRole).isValid());  // no check box where the column has none
}

// Qt ignores setChecked(false) on a checked auto-exclusive button; here the button ends up
// unchecked while its autoExclusive setting is still on afterwards.
TEST_F(QtWindowSaver, SwitchesOffACheckedAutoExclusiveRadioButton) {
    tolv_PropertyList off;
    off.Add("lone", false);
    EXPECT_TRUE(Apply(off));
    EXPECT_FALSE(lone->isChecked());
    EXPECT_TRUE(lone->autoExclusive());
}

TEST_F(QtWindowSaver, WrongValueKindsAnswerFalseAndChangeNothing) {
    tolv_PropertyList wrong;
    wrong.Add("check", 0);
    wrong.Add("slider", "7");
    wrong.Add("mode", 9);
    wrong.Add("tool", true);
    wrong.Add("push", "x");
    wrong.Add("spin", 5);
    wrong.Add("edit", true);  // an edit field takes any value's text
    // One mismatched entry is enough for false, yet the edit field still takes the value's text.
    EXPECT_FALSE(Apply(wrong));
    EXPECT_TRUE(check->isChecked());
    EXPECT_EQ(slider->value(), 42);
    // Index 9 names no button, so the checked button stays as it was.
    EXPECT_TRUE(mode[1]->isChecked());
    EXPECT_EQ(edit->text(), "true");

    tolv_PropertyList fine;
    fine.Add("popup", "nothing like it");
    fine.Add("combo", "not a row");
    EXPECT_TRUE(Apply(fine));
    // Text that matches no item leaves the popup with no current row, and Apply still answers
    // true.
    EXPECT_EQ(popup->currentIndex(), -1);
    EXPECT_EQ(combo->currentText(), "not a row");
}
