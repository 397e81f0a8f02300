// Helpers for the one-column check lists of the main window: reading their
// rows for the selection snapshot, putting rows back in a remembered order,
// and setting ticks. None of them fires the list's change signals.
#pragma once

#include "model/RowSource.h"

#include <functional>
#include <string>
#include <vector>

class QListWidget;

namespace velmora {

// Text of a row as UTF-8; empty outside the rows.
std::string RowText(const QListWidget& list, int row);
bool IsRowChecked(const QListWidget& list, int row);

// Adds a row with the text, a check box (unticked) and drag-and-drop reordering.
void AddCheckRow(QListWidget& list, const std::string& text);

// A name and a tick as remembered for one row.
struct NamedTick {
    std::string name;
    bool checked = false;
};

// For each entry from the last to the first: the first row whose text equals
// the name moves to the top, takes the entry's text and its tick. So the named
// rows end up first, in the entries' order with the entries' ticks; the others
// follow in their former order. Entries without a row change nothing.
void RestoreOrderAndTicks(QListWidget& list, const std::vector<NamedTick>& entries);

// Sets the tick of every row from the row's text.
void SetTicks(QListWidget& list, const std::function<bool(const std::string&)>& tickFor);

// The rows of a check list as the selection snapshot reads them.
class ListWidgetRows : public RowSource {
public:
    explicit ListWidgetRows(const QListWidget& list) : list_(list) {}
    int RowCount() const override;
    std::string CellText(int row, int column) const override;
    bool IsChecked(int row) const override;

private:
    const QListWidget& list_;
};

}  // namespace velmora
