// The application object: finds or creates the Templates folder beside the
// executable, sets the two global defaults, holds the preferences for the
// whole run, and answers the Preferences and Show Templates Folder commands.
#pragma once

#include "app/tolv_SerialDocApp.h"
#include "app/tolv_Version.h"

#include <QString>

#include <cstdint>
#include <memory>

class tolv_Preferences;

class App : public tolv_SerialDocApp {
    Q_OBJECT
public:
    App();
    ~App() override;

    // The application's own version.
    static constexpr std::int32_t kMajor = VELMORA_VERSION_MAJOR;
    static constexpr std::int32_t kMinor = VELMORA_VERSION_MINOR;
    static constexpr std::int32_t kBug = VELMORA_VERSION_BUG;
    static constexpr std::int32_t kStage = tolv_Version::kFinal;
    static constexpr std::int32_t kNonRelease = 0;
    static tolv_Version Version() { return tolv_Version(kMajor, kMinor, kBug, kStage, kNonRelease); }

    // ---- menu handlers ----
    virtual bool EditPreferences();
    virtual bool OptionsShowTemplatesFolder();

    // Finds or creates the Templates folder beside the application.
    virtual void SetupTemplatesFolder();
    // The Templates folder as found at start-up ("" before).
    const QString& TemplatesFolder() const { return templates; }

    // The preferences; null until the start-up step creates them.
    std::shared_ptr<tolv_Preferences> prefs;

protected:
    void EnableMenuItems() override;
    void FinishOpen() override;
};

// The one application object (nullptr while there is none).
App* TheApp();

namespace velmora {
// The folder that holds the application (the executable's folder unless a
// test chose another).
QString ApplicationFolder();
void SetApplicationFolder(const QString& folder);  // "" goes back to the executable's folder
// The Templates folder beside the application.
QString TemplatesFolderPath();
}  // namespace velmora
