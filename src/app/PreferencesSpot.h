// Where the shell meets the preferences library: making the application's
// preferences object and running the Preferences command.
#pragma once

#include <memory>

class tolv_Preferences;

namespace velmora {
// The application's preferences on their file in the user's configuration folder (not loaded yet).
std::shared_ptr<tolv_Preferences> MakeApplicationPreferences();
// The Preferences command: the dialog is set from the preferences, shown
// modally and, when left with Save, its states are stored and written; the
// dialog is closed afterwards.
void RunPreferencesDialog(tolv_Preferences& prefs);
}  // namespace velmora
