/*
 * Keeps the one App object reachable through TheApp, works out the application and Templates
 * folders, and ties the menu commands to App's handlers. The constructor registers one handler per
 * menu item name. FinishOpen first makes sure the Templates folder exists, asking the platform to
 * quit with a message when it cannot be found or a file blocks it; only after that does it set the
 * global defaults and create and load the preferences. Show Templates Folder hands the folder to
 * the desktop's opener and reports a refusal through a callback that may run later.
 */
#include "app/App.h"

#include "app/MacMenuBar.h"
#include "app/ModalUi.h"
#include "app/PreferencesSpot.h"
#include "model/Globals.h"
#include "model/Messages.h"
#include "plist/Preferences.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
App* g_app = nullptr;
// A function-local static, so the override exists before any caller uses it; the empty string
// means no override is set.
QString& FolderOverride() {
    static QString folder;
    return folder;
}
}  // namespace

App* TheApp() { return g_app; }

namespace velmora {
QString ApplicationFolder() {
    if (!FolderOverride().isEmpty()) return FolderOverride();
    // Without a QCoreApplication instance there is no executable folder, so the result is "" and
    // TemplatesFolderPath passes that on as "".
    return QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
}
void SetApplicationFolder(const QString& folder) { FolderOverride() = folder; }
QString TemplatesFolderPath() {
    const QString folder = ApplicationFolder();
    return folder.isEmpty() ? QString() : QDir(folder).filePath(QStringLiteral("Templates"));
}
}  // namespace velmora

App::App() {
    quitCancelled = false;
    g_app = this;
    // Each handler is keyed by the objectName the menu bar gives its item; the Window item's
    // handler also receives the chosen member's index.
    AddMenuHandler("EditPreferences", [this](int) { return EditPreferences(); });
    AddMenuHandler("OptionsShowTemplatesFolder", [this](int) { return OptionsShowTemplatesFolder(); });
    AddMenuHandler("AppleAbout", [this](int) { return AppleAbout(); });
    AddMenuHandler("FileNew", [this](int) { return FileNew(); });
    AddMenuHandler("FileOpen", [this](int) { return FileOpen(); });
    AddMenuHandler("FileQuit", [this](int) { return FileQuit(); });
    AddMenuHandler("WindowWindowItem", [this](int index) { return WindowWindowItem(index); });
}

App::~App() {
    // Clears the global only if it still points here, so a newer App that replaced it is left
    // registered.
    if (g_app == this) g_app = nullptr;
}

void App::FinishOpen() {
    SetupTemplatesFolder();
    // When the folder step asked to quit, defaults and preferences are skipped and prefs stays
    // null.
    if (QuitRequested()) return;
    velmora::InitGlobalDefaults();
    prefs = velmora::MakeApplicationPreferences();
    if (prefs) prefs->Load();
}

void App::SetupTemplatesFolder() {
    templates = velmora::TemplatesFolderPath();
    if (templates.isEmpty()) {
        velmora::MsgBox("Couldn't determine existance of the Templates folder.");
        PlatformQuit(1);
        return;
    }
    const QFileInfo info(templates);
    if (info.exists() && !info.isDir()) {
        velmora::MsgBox(
            "A file named \"Templates\" exists in the Velmora folder. Please rename it so the Templates folder "
            "can be created.");
        PlatformQuit(1);
        return;
    }
    if (!info.exists()) QDir().mkdir(templates);  // a folder that cannot be made is simply missing
}

void App::EnableMenuItems() {
    if (QAction* item = velmora::menus::EditPreferences()) item->setEnabled(true);
}

bool App::EditPreferences() {
    if (prefs) velmora::RunPreferencesDialog(*prefs);
    return false;
}

bool App::OptionsShowTemplatesFolder() {
    const QFileInfo info(templates);
    if (templates.isEmpty() || !info.exists() || !info.isDir()) return false;
    // A copy is captured by value because the refusal callback can run after this method returns.
    const std::string folder = QFile::encodeName(templates).toStdString();
    velmora::OpenWithDefaultApplication(templates, [folder] {
        velmora::MsgBoxFailure("The Templates folder could not be shown.", folder,
                               "no file manager could be started; open the folder by hand");
    });
    return false;
}
