#include "mainwindow/RowOrder.h"

#include "mainwindow/ListBoxes.h"

#include <string>
#include <string_view>
#include <unordered_map>

namespace velmora {

void RestoreRowOrder(ItemListBox& list, const std::vector<PartStatus>& saved) {
    // Rows are matched by their text as the snapshot reads it.
    const ListRows rows(list);
    const int count = rows.RowCount();
    std::vector<std::string> texts(static_cast<std::size_t>(count));
    std::unordered_map<std::string_view, int> uppermost;
    uppermost.reserve(texts.size());
    for (int r = 0; r < count; ++r) {
        texts[static_cast<std::size_t>(r)] = rows.CellText(r, 0);
        uppermost.emplace(texts[static_cast<std::size_t>(r)], r);  // keeps the first row of a text
    }

    // The new order of the rows, and the saved tick of each row an entry names
    // (-1 for a row that keeps its own).
    std::vector<int> order;
    order.reserve(texts.size());
    std::vector<int> tick(texts.size(), -1);
    for (const PartStatus& entry : saved) {
        const auto found = uppermost.find(entry.GetName());
        if (found == uppermost.end() || tick[static_cast<std::size_t>(found->second)] >= 0) continue;
        tick[static_cast<std::size_t>(found->second)] = entry.IsChecked() ? 1 : 0;
        order.push_back(found->second);
    }
    for (int r = 0; r < count; ++r)
        if (tick[static_cast<std::size_t>(r)] < 0) order.push_back(r);

    // The rows themselves move: taken out from the last, put back in order.
    std::vector<QListWidgetItem*> items(texts.size());
    for (int r = count - 1; r >= 0; --r) items[static_cast<std::size_t>(r)] = list.takeItem(r);
    for (int r : order) list.addItem(items[static_cast<std::size_t>(r)]);
    for (int i = 0; i < count; ++i) {
        const int t = tick[static_cast<std::size_t>(order[static_cast<std::size_t>(i)])];
        if (t >= 0) list.SetChecked(i, t == 1);
    }
}

}  // namespace velmora
