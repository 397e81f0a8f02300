// Program-wide defaults, set once at start-up before any document exists.
#pragma once

#include <string>

// Default special marker that opens a documentation comment line and every note title.
extern std::string gTOLV_VELM_Marker_Default;
// Default text put after each note line and comment line in generated output.
extern std::string gTOLV_VELM_LineEnd_Default;

namespace velmora {
// Sets both defaults to their values ("']" and "<BR>").
void InitGlobalDefaults();
}  // namespace velmora
