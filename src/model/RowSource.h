// Rows of a list as the selection reads them: text per column and the tick of
// the check box in column 0. The GUI adapts its list widgets to this; tests
// and tools use RowList.
#pragma once

#include <string>
#include <vector>

namespace velmora {

class RowSource {
public:
    virtual ~RowSource() = default;
    virtual int RowCount() const = 0;
    // Text of a cell; the empty text outside the rows or columns.
    virtual std::string CellText(int row, int column) const = 0;
    // Tick of the check box in column 0 of a row.
    virtual bool IsChecked(int row) const = 0;
};

// A plain list of rows held in memory.
class RowList : public RowSource {
public:
    struct Row {
        std::vector<std::string> cells;
        bool checked = false;
    };

    RowList() = default;
    RowList(std::initializer_list<Row> rows) : rows_(rows) {}

    void Add(std::vector<std::string> cells, bool checked) { rows_.push_back({std::move(cells), checked}); }
    int RowCount() const override { return static_cast<int>(rows_.size()); }
    std::string CellText(int row, int column) const override {
        if (row < 0 || row >= RowCount() || column < 0) return {};
        const auto& cells = rows_[static_cast<std::size_t>(row)].cells;
        return column < static_cast<int>(cells.size()) ? cells[static_cast<std::size_t>(column)] : std::string();
    }
    bool IsChecked(int row) const override {
        return row >= 0 && row < RowCount() && rows_[static_cast<std::size_t>(row)].checked;
    }

private:
    std::vector<Row> rows_;
};

}  // namespace velmora
