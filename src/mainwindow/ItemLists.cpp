/*
 * Reads and rewrites the rows of QListWidget check lists, blocking the list's signals for the
 * length of each change so that no handler sees the states in between, and lets the selection
 * snapshot read a list through the RowSource interface.
 */
#include "mainwindow/ItemLists.h"

#include "model/Text.h"

#include <QListWidget>
#include <QSignalBlocker>

namespace velmora {

std::string RowText(const QListWidget& list, int row) {
    const QListWidgetItem* item = list.item(row);
    return item ? item->text().toStdString() : std::string();
}

bool IsRowChecked(const QListWidget& list, int row) {
    const QListWidgetItem* item = list.item(row);
    return item && item->checkState() == Qt::Checked;
}

void AddCheckRow(QListWidget& list, const std::string& text) {
    QSignalBlocker block(&list);
    auto* item = new QListWidgetItem(QString::fromStdString(text));
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsDragEnabled);
    item->setCheckState(Qt::Unchecked);
    list.addItem(item);
}

// Walking the entries backwards and moving each match to row 0 leaves them in entry order: rows A,
// B, C with entries C, A first move A to the top (A, B, C), then C (C, A, B). Only the first
// matching row moves; later rows with the same name stay where they are.
void RestoreOrderAndTicks(QListWidget& list, const std::vector<NamedTick>& entries) {
    QSignalBlocker block(&list);
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
        const int rows = list.count();
        for (int r = 0; r < rows; ++r) {
            if (!text::Equals(RowText(list, r), entry->name)) continue;
            QListWidgetItem* item = list.takeItem(r);
            item->setText(QString::fromStdString(entry->name));
            item->setCheckState(entry->checked ? Qt::Checked : Qt::Unchecked);
            list.insertItem(0, item);
            break;
        }
    }
}

// tickFor is called once per row with that row's UTF-8 text.
void SetTicks(QListWidget& list, const std::function<bool(const std::string&)>& tickFor) {
    QSignalBlocker block(&list);
    for (int r = 0; r < list.count(); ++r)
        list.item(r)->setCheckState(tickFor(RowText(list, r)) ? Qt::Checked : Qt::Unchecked);
}

int ListWidgetRows::RowCount() const { return list_.count(); }

std::string ListWidgetRows::CellText(int row, int column) const {
    // Only column 0 exists; every other column reads as empty.
    return column == 0 ? RowText(list_, row) : std::string();
}

bool ListWidgetRows::IsChecked(int row) const { return IsRowChecked(list_, row); }

}  // namespace velmora
