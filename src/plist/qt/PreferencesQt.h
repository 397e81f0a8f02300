// Where the application's preferences live on this system, and the Qt side
// of tolv_Preferences (its SetWindowFromPrefs and SetPrefsFromWindow for a
// QWidget window are defined in this library).
#pragma once

#include "plist/Preferences.h"

#include <memory>
#include <string>

namespace velmora {

// The preferences file's name: a reverse-domain prefix, a full stop and
// "velmora-preferences.plist".
inline constexpr const char* kPreferencesFileName = "org.velmora.velmora-preferences.plist";

// The user's configuration folder (QStandardPaths::GenericConfigLocation,
// for example ~/.config), created when it is missing; empty when there is
// none or it cannot be created.
std::string PreferencesFolder();

// The application's preferences object on kPreferencesFileName in
// PreferencesFolder(), not yet loaded (call Load()).
std::shared_ptr<tolv_Preferences> NewApplicationPreferences();

}  // namespace velmora
