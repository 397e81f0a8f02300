#include "app/PreferencesSpot.h"

#include "app/ModalUi.h"
#include "plist/qt/PreferencesQt.h"
#include "plist/qt/win_prefs.h"

namespace velmora {

std::shared_ptr<tolv_Preferences> MakeApplicationPreferences() { return NewApplicationPreferences(); }

void RunPreferencesDialog(tolv_Preferences& prefs) {
    // The dialog is shown through the application's one modal seam.
    ScopedPrefsDialogHandler throughSeam([](::win_prefs& dialog) { Ui().RunModal(dialog); });
    RunPreferencesCommand(&prefs);
}

}  // namespace velmora
