// Putting a saved order and saved ticks back on an item list whose rows were
// filled afresh: after a reload from the selection snapshot, after opening a
// document from the order lists it holds.
#pragma once

#include "model/PartsControl.h"

#include <vector>

namespace velmora {

class ItemListBox;

// The rows that the saved entries name come first, in the saved order, each
// with its saved tick; the other rows follow in their former order with their
// former ticks. An entry names the uppermost row of its text; an entry that
// names no row is passed over; of two entries of one name the first decides
// the row's place and tick.
void RestoreRowOrder(ItemListBox& list, const std::vector<PartStatus>& saved);

}  // namespace velmora
