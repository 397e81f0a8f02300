// The application's preferences: a property list kept in one file in the
// user's preferences folder, answered by key. The application makes one at
// start-up, loads it, and keeps it for the whole run:
//
//     auto prefs = velmora::NewApplicationPreferences();   // plist/qt/PreferencesQt.h
//     prefs->Load();
//     bool wrap = prefs->GetBooleanPref("includeTemplateComments");
//
// The Preferences command is velmora::RunPreferencesCommand (plist/qt/win_prefs.h).
#pragma once

#include "plist/PreferenceReader.h"
#include "plist/PropertyList.h"
#include "plist/WindowSaver.h"

#include <memory>
#include <string>

class QWidget;

class tolv_Preferences : public velmora::PreferenceReader {
public:
    // fileName: a plain file name inside folder; folder: the user's
    // preferences folder, empty when there is none. The preferences start
    // empty; no file is touched.
    explicit tolv_Preferences(std::string fileName, std::string folder = {});

    // The key's Boolean value; false when the key is absent or holds another
    // kind of value (also the string "true" or the integer 1).
    bool GetBooleanPref(const std::string& key) const override;

    // Replaces the preferences with the list read from the file when there is
    // one (a file that holds no readable property list gives empty
    // preferences). Without a folder, a file name or a readable regular file
    // nothing changes. Never shows a message.
    virtual void Load();

    // Writes the preferences to the file. The text goes to a new file beside
    // it, which then replaces the old one, so a failed save leaves the old
    // file as it was; any failure shows "There was a problem saving the
    // preferences." once. A file that is a link keeps the link and has its
    // target replaced. The preferences in memory stay as they are.
    virtual void Save();

    // Replaces the preferences with the states of the window's controls, each
    // under its control's name; keys with no control in the window are dropped.
    virtual void SetPrefsFromWindow(const velmora::ControlWindow& window);
    // Applies every entry to the window's control of that name; true when every
    // entry was applied (an empty list changes nothing and answers true).
    virtual bool SetWindowFromPrefs(const velmora::ControlWindow& window);

    // The same for a Qt window; defined in velmora_plist_qt. A null window
    // changes nothing (and SetWindowFromPrefs answers false).
    void SetPrefsFromWindow(QWidget* window);
    bool SetWindowFromPrefs(QWidget* window);

    // The preferences as they stand (never null).
    const std::shared_ptr<tolv_PropertyList>& GetPlist() const { return plist; }
    const std::string& GetFileName() const { return prefFileName; }
    const std::string& GetFolder() const { return folder; }
    // The full path of the file; empty without a folder or a file name.
    std::string GetFilePath() const;

protected:
    std::shared_ptr<tolv_PropertyList> plist;
    std::string prefFileName;
    std::string folder;
};

namespace velmora {
// The message shown when the preferences cannot be saved.
inline constexpr const char* kPreferencesSaveFailed = "There was a problem saving the preferences.";
// Preferences files larger than this are not read.
inline constexpr std::size_t kMaxPreferencesFileSize = 16 * 1024 * 1024;
}  // namespace velmora
