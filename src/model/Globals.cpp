/*
 * Defines the two program-wide defaults with start values; InitGlobalDefaults sets both back to
 * them.
 */
#include "model/Globals.h"

std::string gTOLV_VELM_Marker_Default = "']";
std::string gTOLV_VELM_LineEnd_Default = "<BR>";

namespace velmora {
void InitGlobalDefaults() {
    gTOLV_VELM_Marker_Default = "']";
    gTOLV_VELM_LineEnd_Default = "<BR>";
}
}  // namespace velmora
