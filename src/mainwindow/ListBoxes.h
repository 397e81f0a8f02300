// The list controls of the main window and their adapters.
//
// Rule for every list: changes made through the methods below are
// programmatic and never raise cellAction; only a tick the user changes
// does. Dragging rows raises dragReorderRows once the rows have moved.
#pragma once

#include "model/RowSource.h"

#include <QGroupBox>
#include <QListWidget>
#include <QString>
#include <QStringList>
#include <QTreeWidget>

#include <string>

namespace velmora {

// A one-column list box, optionally with a check box in column 0, whose rows
// the user can reorder by dragging (never nesting them).
class ItemListBox : public QListWidget {
    Q_OBJECT
public:
    explicit ItemListBox(bool checkable, bool reorderable = true, QWidget* parent = nullptr);

    // Every row holds a name, the exact bytes it was given, and shows it as
    // its text; bytes that are not UTF-8 show as replacement characters.
    static constexpr int kNameRole = Qt::UserRole;

    int RowCount() const { return count(); }
    QString RowText(int row) const;
    // The row's name, byte for byte; "" outside the rows.
    std::string RowName(int row) const;
    bool IsChecked(int row) const;
    // Selected row, -1 for none.
    int SelectedRow() const;

    void AddRow(const std::string& name, bool checked = false);
    void AddRow(const char* name, bool checked = false) { AddRow(std::string(name), checked); }
    void AddRow(const QString& text, bool checked = false) { AddRow(text.toStdString(), checked); }
    void InsertRow(int row, const std::string& name, bool checked = false);
    void RemoveRow(int row);
    void DeleteAllRows();
    void SetChecked(int row, bool checked);
    // Gives the row another name, shown as its text.
    void SetRowName(int row, const std::string& name);
    void SetSelectedRow(int row);
    // Moves the first row with that name (byte for byte) to the top with the
    // given tick; false when no row has that name.
    bool MoveRowToTop(const std::string& name, bool checked);

signals:
    void cellAction(int row);
    void dragReorderRows();
    // A contextual click (right button or the menu key) at a global position.
    void contextualClick(const QPoint& globalPos);
    // A double-click anywhere in the list, on a row or on the empty part below the rows.
    void doubleClick();

protected:
    void dropEvent(QDropEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    // Puts the name's bytes into the item and shows them as its text.
    static void Name(QListWidgetItem* item, const std::string& name);
    QListWidgetItem* MakeItem(const std::string& name, bool checked) const;
    bool checkable_;
    int programmatic_ = 0;
};

// A list box of fixed rows with several columns and a check box in column 0.
class ColumnListBox : public QTreeWidget {
    Q_OBJECT
public:
    // Column widths as shares of the list's width.
    ColumnListBox(std::vector<double> columnShares, QWidget* parent = nullptr);

    int RowCount() const { return topLevelItemCount(); }
    QString CellText(int row, int column) const;
    bool IsChecked(int row) const;
    void AddRow(const QStringList& cells, bool checked = false);
    void SetChecked(int row, bool checked);
    // Height that shows every row without a scroll bar.
    int HeightForAllRows() const;

signals:
    void cellAction(int row);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void ApplyColumnWidths();
    std::vector<double> shares_;
    int programmatic_ = 0;
};

// A group box that accepts dropped files of one file type.
class DropGroupBox : public QGroupBox {
    Q_OBJECT
public:
    DropGroupBox(const QString& title, std::string acceptedType, QWidget* parent = nullptr);

signals:
    // The first dropped file (absolute path).
    void fileDropped(const QString& path);
    void contextualClick(const QPoint& globalPos);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    bool Accepts(const QMimeData* data) const;
    std::string acceptedType_;
};

// The rows of a list as the selection snapshot reads them.
class ListRows : public RowSource {
public:
    explicit ListRows(const ItemListBox& list) : list_(&list) {}
    explicit ListRows(const ColumnListBox& list) : columns_(&list) {}
    int RowCount() const override;
    std::string CellText(int row, int column) const override;
    bool IsChecked(int row) const override;

private:
    const ItemListBox* list_ = nullptr;
    const ColumnListBox* columns_ = nullptr;
};

}  // namespace velmora
