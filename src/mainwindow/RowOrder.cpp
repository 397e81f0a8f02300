#include "mainwindow/RowOrder.h"

#include "mainwindow/ListBoxes.h"

namespace velmora {

void RestoreRowOrder(ItemListBox& list, const std::vector<PartStatus>& saved) {
    // Each entry, from the last to the first, moves its row to the top.
    for (auto it = saved.rbegin(); it != saved.rend(); ++it)
        list.MoveRowToTop(QString::fromStdString(it->GetName()), it->IsChecked());
}

}  // namespace velmora
