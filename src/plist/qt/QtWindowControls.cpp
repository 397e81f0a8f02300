/*
 * Presents Qt widgets through the WindowControl interface. KindOf maps a widget's class to a
 * ControlKind once, at construction. QtControl forwards each getter and setter to the matching Qt
 * class through qobject_cast. QtControlWindow gathers a window's named widgets in focus-chain
 * order. Control-array indexes and check-box columns are kept as dynamic properties written by
 * SetControlIndex and SetCheckBoxColumn. Each QtControl holds a QPointer, so a widget deleted
 * after wrapping reads as empty.
 */
#include "plist/qt/QtWindowControls.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QSet>
#include <QSlider>
#include <QTableWidget>
#include <QToolButton>
#include <QVariant>

namespace velmora {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QString& s) { return s.toStdString(); }

// Without the property the list is empty, so no column counts as a check-box column.
bool IsCheckBoxColumn(const QTableWidget* table, int column) {
    return table->property(kCheckBoxColumnsProperty).value<QList<int>>().contains(column);
}

ControlKind KindOf(QWidget* w) {
    if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        // The text fields inside combo and spin boxes belong to those.
        QWidget* parent = edit->parentWidget();
        if (qobject_cast<QComboBox*>(parent) || qobject_cast<QAbstractSpinBox*>(parent)) return ControlKind::Other;
        return ControlKind::EditField;
    }
    if (qobject_cast<QCheckBox*>(w)) return ControlKind::CheckBox;
    if (qobject_cast<QRadioButton*>(w)) return ControlKind::RadioButton;
    if (qobject_cast<QToolButton*>(w)) return ControlKind::BevelButton;
    // An editable combo box keeps free text (ComboBox); a fixed one is restored by matching row
    // text (PopupMenu).
    if (auto* combo = qobject_cast<QComboBox*>(w))
        return combo->isEditable() ? ControlKind::ComboBox : ControlKind::PopupMenu;
    if (qobject_cast<QSlider*>(w)) return ControlKind::Slider;
    if (qobject_cast<QTableWidget*>(w)) return ControlKind::Listbox;
    return ControlKind::Other;
}

// One widget seen as a control; every call checks that the widget still exists.
class QtControl : public WindowControl {
public:
    explicit QtControl(QWidget* w) : widget_(w), kind_(KindOf(w)) {}

    std::string Name() const override { return widget_ ? S(widget_->objectName()) : std::string(); }
    int Index() const override {
        if (!widget_) return -1;
        const QVariant v = widget_->property(kControlIndexProperty);
        bool ok = false;
        const int index = v.toInt(&ok);
        // A missing or non-integer property gives -1, meaning the widget is not in a control
        // array.
        return v.isValid() && ok ? index : -1;
    }
    // A deleted widget reads as Other, so SetControlsFromPlist fails its entry.
    ControlKind Kind() const override { return widget_ ? kind_ : ControlKind::Other; }

    bool KeepsOnOffState() const override {
        auto* b = qobject_cast<QToolButton*>(widget_.data());
        return b && b->isCheckable();
    }

    std::string Text() const override {
        if (auto* e = qobject_cast<QLineEdit*>(widget_.data())) return S(e->text());
        if (auto* c = qobject_cast<QComboBox*>(widget_.data())) return S(c->currentText());
        return {};
    }
    void SetText(const std::string& text) override {
        if (auto* e = qobject_cast<QLineEdit*>(widget_.data())) e->setText(Q(text));
        // On an editable combo box this sets the edit text, whether or not a row has it.
        else if (auto* c = qobject_cast<QComboBox*>(widget_.data())) c->setCurrentText(Q(text));
    }

    bool IsOn() const override {
        // A partially checked tri-state box counts as off.
        if (auto* c = qobject_cast<QCheckBox*>(widget_.data())) return c->checkState() == Qt::Checked;
        auto* b = qobject_cast<QAbstractButton*>(widget_.data());
        return b && b->isChecked();
    }
    void SetOn(bool on) override {
        auto* b = qobject_cast<QAbstractButton*>(widget_.data());
        if (!b) return;
        if (!on && b->isChecked() && b->autoExclusive()) {
            // A checked auto-exclusive button ignores being switched off.
            b->setAutoExclusive(false);
            // Exclusivity is lifted only for this change and restored right after, so the group
            // keeps its behaviour.
            b->setChecked(false);
            b->setAutoExclusive(true);
            return;
        }
        b->setChecked(on);
    }

    int IntValue() const override {
        auto* s = qobject_cast<QSlider*>(widget_.data());
        return s ? s->value() : 0;
    }
    void SetIntValue(int v) override {
        if (auto* s = qobject_cast<QSlider*>(widget_.data())) s->setValue(v);
    }

    int ListCount() const override {
        // Combo boxes report their items and tables their rows; any other widget has none.
        if (auto* c = qobject_cast<QComboBox*>(widget_.data())) return c->count();
        if (auto* t = Table()) return t->rowCount();
        return 0;
    }
    std::string List(int row) const override {
        auto* c = qobject_cast<QComboBox*>(widget_.data());
        return c ? S(c->itemText(row)) : std::string();
    }
    void SetListIndex(int row) override {
        if (auto* c = qobject_cast<QComboBox*>(widget_.data())) c->setCurrentIndex(row);
    }

    int ColumnCount() const override {
        auto* t = Table();
        return t ? t->columnCount() : 0;
    }
    std::string Cell(int row, int column) const override {
        const QTableWidgetItem* item = Item(row, column);
        return item ? S(item->text()) : std::string();
    }
    bool CellCheck(int row, int column) const override {
        const QTableWidgetItem* item = Item(row, column);
        return item && item->checkState() == Qt::Checked;
    }
    bool IsCheckBoxCell(int row, int column) const override {
        auto* t = Table();
        if (!t) return false;
        const QTableWidgetItem* item = Item(row, column);
        // A cell counts as a check-box cell when its column is marked, or when its item carries
        // check-state data of its own.
        return IsCheckBoxColumn(t, column) || (item && item->data(Qt::CheckStateRole).isValid());
    }
    void DeleteAllRows() override {
        if (auto* t = Table()) t->setRowCount(0);
        // The reset keeps SetCell from targeting a row removed here.
        lastIndex_ = -1;
    }
    void AddRow(const std::string& first) override {
        auto* t = Table();
        if (!t) return;
        const int row = t->rowCount();
        t->insertRow(row);
        for (int c = 0; c < t->columnCount(); ++c) {
            // Every column gets an item, and marked columns start unchecked, so SetCell and
            // SetCellCheck find an item to change.
            auto* item = new QTableWidgetItem(c == 0 ? Q(first) : QString());
            if (IsCheckBoxColumn(t, c)) item->setCheckState(Qt::Unchecked);
            t->setItem(row, c, item);
        }
        lastIndex_ = row;
    }
    int LastIndex() const override { return lastIndex_; }
    void SetCell(int row, int column, const std::string& text) override {
        if (QTableWidgetItem* item = EnsureItem(row, column)) item->setText(Q(text));
    }
    void SetCellCheck(int row, int column, bool on) override {
        // Shown only where the cell is a check-box cell, as the list's own types decide.
        if (!IsCheckBoxCell(row, column)) return;
        if (QTableWidgetItem* item = EnsureItem(row, column)) item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    }

private:
    QTableWidget* Table() const { return qobject_cast<QTableWidget*>(widget_.data()); }
    QTableWidgetItem* Item(int row, int column) const {
        auto* t = Table();
        return t ? t->item(row, column) : nullptr;
    }
    QTableWidgetItem* EnsureItem(int row, int column) {
        auto* t = Table();
        // Out-of-range coordinates give null, and the setter then does nothing.
        if (!t || row < 0 || row >= t->rowCount() || column < 0 || column >= t->columnCount()) return nullptr;
        if (!t->item(row, column)) t->setItem(row, column, new QTableWidgetItem());
        return t->item(row, column);
    }

    QPointer<QWidget> widget_;
    ControlKind kind_;
    int lastIndex_ = -1;
};

bool IsControl(const QWidget* w) {
    const QString name = w->objectName();
    // Widgets with an empty name or a name starting with "qt_" are left out.
    return !name.isEmpty() && !name.startsWith(QLatin1String("qt_"));
}

}  // namespace

void SetControlIndex(QWidget* widget, int index) {
    if (widget) widget->setProperty(kControlIndexProperty, index);
}

void SetCheckBoxColumn(QTableWidget* table, int column, bool isCheckBoxColumn) {
    if (!table) return;
    QList<int> columns = table->property(kCheckBoxColumnsProperty).value<QList<int>>();
    columns.removeAll(column);
    // Removing the column before appending keeps it in the list at most once.
    if (isCheckBoxColumn) columns.append(column);
    table->setProperty(kCheckBoxColumnsProperty, QVariant::fromValue(columns));
}

QtControlWindow::QtControlWindow(QWidget* window) {
    if (!window) return;
    // The focus chain holds every widget of the window in tab order; it is a
    // ring through the window itself.
    QList<QWidget*> ordered;
    QSet<QWidget*> seen;
    // The seen set ends the walk if the chain loops without returning to the window, and
    // isAncestorOf keeps only the window's own descendants.
    for (QWidget* w = window->nextInFocusChain(); w && w != window && !seen.contains(w); w = w->nextInFocusChain()) {
        seen.insert(w);
        if (window->isAncestorOf(w)) ordered.append(w);
    }
    // Anything the chain missed follows, in the order of the widget tree.
    for (QWidget* w : window->findChildren<QWidget*>())
        if (!seen.contains(w) && w->window() == window) ordered.append(w);
    for (QWidget* w : ordered)
        if (IsControl(w)) controls_.push_back(std::make_unique<QtControl>(w));
}

QtControlWindow::~QtControlWindow() = default;

WindowControl* QtControlWindow::Control(int position) const {
    // A position outside the collected controls gives null.
    if (position < 0 || position >= ControlCount()) return nullptr;
    return controls_[static_cast<std::size_t>(position)].get();
}

}  // namespace velmora
