/*
 * Finds the preferences folder through QStandardPaths and routes tolv_Preferences' QWidget
 * overloads to its control-window ones by wrapping the widget in a QtControlWindow.
 */
#include "plist/qt/PreferencesQt.h"

#include "plist/qt/QtWindowControls.h"

#include <QDir>
#include <QStandardPaths>

namespace velmora {

std::string PreferencesFolder() {
    const QString path = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    // Missing folders are created; a failure gives an empty folder path.
    if (path.isEmpty() || !QDir().mkpath(path)) return {};
    return QDir(path).absolutePath().toStdString();
}

std::shared_ptr<tolv_Preferences> NewApplicationPreferences() {
    return std::make_shared<tolv_Preferences>(kPreferencesFileName, PreferencesFolder());
}

}  // namespace velmora

void tolv_Preferences::SetPrefsFromWindow(QWidget* window) {
    // A null window leaves the preferences unchanged; SetWindowFromPrefs then returns false.
    if (window) SetPrefsFromWindow(velmora::QtControlWindow(window));
}

bool tolv_Preferences::SetWindowFromPrefs(QWidget* window) {
    return window && SetWindowFromPrefs(velmora::QtControlWindow(window));
}
