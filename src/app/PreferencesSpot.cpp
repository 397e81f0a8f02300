#include "app/PreferencesSpot.h"

#include "app/App.h"
#include "plist/Preferences.h"

#include <QStandardPaths>

namespace velmora {

std::shared_ptr<tolv_Preferences> MakeApplicationPreferences() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return std::make_shared<tolv_Preferences>(App::kPrefsFileName, folder.toStdString());
}

void RunPreferencesDialog(tolv_Preferences&) {}

}  // namespace velmora
