/*
 * Keeps a document window's selection as plain copies of list rows. ProcessClasses and its kin
 * replace one element kind's rows through Fill. ProcessIncludes turns the ticked include rows into
 * three scope bit sets and three switches that the Wants methods read. Positions are 1-based, and
 * out-of-range queries answer empty or false.
 */
#include "model/PartsControl.h"

#include "model/Text.h"

using velmora::text::Equals;

int PartsControl::Count(const std::vector<PartStatus>& rows, bool checkedOnly) {
    if (!checkedOnly) return static_cast<int>(rows.size());
    int n = 0;
    // With checkedOnly, every row is walked to count the ticked ones.
    for (const auto& r : rows)
        if (r.IsChecked()) ++n;
    return n;
}

std::string PartsControl::Name(const std::vector<PartStatus>& rows, int pos) {
    if (pos < 1 || pos > static_cast<int>(rows.size())) return {};
    return rows[static_cast<std::size_t>(pos - 1)].GetName();
}

bool PartsControl::Checked(const std::vector<PartStatus>& rows, int pos) {
    if (pos < 1 || pos > static_cast<int>(rows.size())) return false;
    return rows[static_cast<std::size_t>(pos - 1)].IsChecked();
}

void PartsControl::Fill(std::vector<PartStatus>& rows, const velmora::RowSource& list) {
    rows.clear();
    const int count = list.RowCount();
    // A negative RowCount reserves nothing, and the loop below then adds no rows.
    rows.reserve(static_cast<std::size_t>(count > 0 ? count : 0));
    for (int r = 0; r < count; ++r) rows.emplace_back(list.CellText(r, 0), list.IsChecked(r));
}

// Public sets bit 1, Protected bit 2 and Private bit 4. For bits 5, scope 1 (protected) is false
// and scope 2 (private) is true; -1 is true for any set bit.
bool PartsControl::Wants(std::int32_t bits, int scope) {
    switch (scope) {
        case -1: return bits > 0;
        case 0: return (bits & 1) != 0;
        case 1: return (bits & 2) != 0;
        case 2: return (bits & 4) != 0;
        default: return false;
    }
}

void PartsControl::ProcessIncludes(const velmora::RowSource& list) {
    // All six fields are cleared first, so a row that has lost its tick no longer counts.
    doConstants_ = doMethods_ = doProperties_ = 0;
    doEvents_ = doMenuHandlers_ = doNewEvents_ = false;
    const int count = list.RowCount();
    for (int r = 0; r < count; ++r) {
        if (!list.IsChecked(r)) continue;
        const std::string kind = list.CellText(r, 0);
        const std::string scope = list.CellText(r, 1);
        std::int32_t bit = 0;
        // An unknown scope text leaves bit 0, so Constants, Methods and Properties rows add
        // nothing, while Events, Menu Handlers and New Events rows switch on whatever their scope.
        if (Equals(scope, "Public"))
            bit = 1;
        else if (Equals(scope, "Protected"))
            bit = 2;
        else if (Equals(scope, "Private"))
            bit = 4;

        // Kind and scope texts must match exactly, since Equals is case-sensitive.
        if (Equals(kind, "Constants"))
            doConstants_ |= bit;
        else if (Equals(kind, "Events"))
            doEvents_ = true;
        else if (Equals(kind, "Menu Handlers"))
            doMenuHandlers_ = true;
        else if (Equals(kind, "Methods"))
            doMethods_ |= bit;
        else if (Equals(kind, "New Events"))
            doNewEvents_ = true;
        else if (Equals(kind, "Properties"))
            doProperties_ |= bit;
    }
}
