/*
 * Builds the reading-failure text that GuardedStep shows through MsgBox.
 */
#include "model/ReadingGuard.h"

namespace velmora {

std::string NoeMessage(const std::string& code) {
    return "Failed to parse RB XML Project file. Err Type: NOE(" + code + ")";
}

}  // namespace velmora
