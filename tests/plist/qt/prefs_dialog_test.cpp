// The preferences dialog, the Preferences command and the preferences folder.
#include "model/Messages.h"
#include "plist/plist_test_support.h"
#include "plist/qt/PreferencesQt.h"
#include "plist/qt/win_prefs.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;
using velmora::testing::ReadFile;

namespace {

// Every test gets a fresh temporary folder, and a recorder that collects the messages the code
// under test shows.
class PrefsDialog : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(temp.path().empty()); }
    // Closing the shared dialog left open by a test makes the next test's call to
    // velmora::win_prefs() build a new one, so no ticked box or saved flag carries over between
    // tests.
    void TearDown() override {
        if (velmora::PrefsDialogExists()) velmora::win_prefs().Close();
    }
    velmora::testing::TempDir temp;
    // Declared after temp, so temp already exists when this copy of its path is taken.
    const fs::path dir = temp.path();
    velmora::RecordingMessageSink messages;
    // Sends messages to the recorder for the fixture's lifetime; declared after messages, so it is
    // destroyed before the recorder it points at.
    velmora::ScopedMessageSink scope{&messages};
};

}  // namespace

TEST_F(PrefsDialog, LayoutNamesAndCaptions) {
    win_prefs& d = velmora::win_prefs();
    EXPECT_EQ(d.windowTitle(), "Velmora Preferences");
    // Equal minimum and maximum sizes fix the dialog at this size, and without close, minimize or
    // maximize buttons only Save, Cancel or Escape end it.
    EXPECT_EQ(d.size(), QSize(494, 316));
    EXPECT_EQ(d.minimumSize(), d.maximumSize());
    EXPECT_FALSE(d.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(d.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(d.windowModality(), Qt::ApplicationModal);

    EXPECT_EQ(d.includeTemplateComments()->objectName(), "includeTemplateComments");
    EXPECT_EQ(d.includeTemplateComments()->text(), "Include template logic comments in output");
    EXPECT_EQ(d.includeTemplateComments()->geometry(), QRect(20, 14, 454, 20));
    EXPECT_FALSE(d.includeTemplateComments()->isChecked());
    EXPECT_EQ(d.b_cancel()->text(), "Cancel");
    EXPECT_EQ(d.b_cancel()->geometry(), QRect(324, 278, 69, 20));
    EXPECT_EQ(d.b_save()->text(), "Save");
    EXPECT_EQ(d.b_save()->geometry(), QRect(405, 278, 69, 20));
    // As the default button, Save is what Return presses.
    EXPECT_TRUE(d.b_save()->isDefault());
    EXPECT_FALSE(d.b_cancel()->isDefault());
    EXPECT_EQ(d.b_save()->nextInFocusChain(), d.b_cancel());
    EXPECT_FALSE(d.wasSaved());
}

// velmora::win_prefs() hands back the same object until Close destroys it; the next call builds an
// unticked, unsaved dialog.
TEST_F(PrefsDialog, SingleInstanceIsMadeAfreshAfterClose) {
    win_prefs* first = &velmora::win_prefs();
    EXPECT_EQ(&velmora::win_prefs(), first);
    first->includeTemplateComments()->setChecked(true);
    first->b_save()->click();
    EXPECT_TRUE(first->wasSaved());
    first->Close();
    EXPECT_FALSE(velmora::PrefsDialogExists());
    win_prefs& second = velmora::win_prefs();
    EXPECT_FALSE(second.wasSaved());
    EXPECT_FALSE(second.includeTemplateComments()->isChecked());
    second.b_save()->click();
    // Cancel after Save clears the saved flag, so wasSaved follows the last button pressed.
    second.b_cancel()->click();
    EXPECT_FALSE(second.wasSaved());
}

TEST_F(PrefsDialog, ShowModalReturnsWhenSaveOrEscapeHidesTheDialog) {
    win_prefs& d = velmora::win_prefs();
    // The zero-delay timer fires inside ShowModal's event loop, after the dialog is shown;
    // pressing Save hides the dialog and ShowModal returns.
    QTimer::singleShot(0, &d, [&d] { d.b_save()->click(); });
    d.ShowModal();
    EXPECT_TRUE(d.wasSaved());
    EXPECT_FALSE(d.isVisible());
    QTimer::singleShot(0, &d, [&d] { d.reject(); });  // what Escape does
    d.ShowModal();
    EXPECT_FALSE(d.wasSaved());
}

TEST_F(PrefsDialog, CommandSavesTheTickedBoxAndCancelChangesNothing) {
    tolv_Preferences prefs(velmora::kPreferencesFileName, dir.string());
    const fs::path file = dir / velmora::kPreferencesFileName;
    bool openedTicked = true;
    {
        // While in scope the handler answers the dialog in place of a user; the braces end it
        // before the next command runs.
        velmora::ScopedPrefsDialogHandler answer([&](win_prefs& d) {
            openedTicked = d.includeTemplateComments()->isChecked();
            d.includeTemplateComments()->setChecked(true);
            d.b_save()->click();
        });
        // The command fills the dialog from prefs, saves prefs to its file on Save and closes the
        // dialog afterwards.
        velmora::RunPreferencesCommand(&prefs);
    }
    // Opened unticked because prefs was never loaded and holds no entry.
    EXPECT_FALSE(openedTicked);
    EXPECT_FALSE(velmora::PrefsDialogExists());
    EXPECT_TRUE(prefs.GetBooleanPref("includeTemplateComments"));
    const std::string saved = ReadFile(file);
    EXPECT_NE(saved.find("\t<key>includeTemplateComments</key>\n\t<true/>\n"), std::string::npos) << saved;

    // After a restart the dialog opens ticked; Cancel after unticking keeps everything.
    tolv_Preferences restarted(velmora::kPreferencesFileName, dir.string());
    // Reads the file the first command wrote.
    restarted.Load();
    {
        velmora::ScopedPrefsDialogHandler answer([&](win_prefs& d) {
            openedTicked = d.includeTemplateComments()->isChecked();
            d.includeTemplateComments()->setChecked(false);
            d.b_cancel()->click();
        });
        velmora::RunPreferencesCommand(&restarted);
    }
    EXPECT_TRUE(openedTicked);
    EXPECT_TRUE(restarted.GetBooleanPref("includeTemplateComments"));
    // The file is byte for byte what the first save wrote, so Cancel wrote nothing.
    EXPECT_EQ(ReadFile(file), saved);
    EXPECT_TRUE(messages.messages.empty());

    // Without preferences the dialog still runs and nothing is saved.
    velmora::ScopedPrefsDialogHandler answer([](win_prefs& d) { d.b_save()->click(); });
    // With null preferences the handler still presses Save, and the dialog is closed afterwards.
    velmora::RunPreferencesCommand(nullptr);
    EXPECT_FALSE(velmora::PrefsDialogExists());
}

TEST_F(PrefsDialog, AFailedSaveKeepsTheNewValueForTheRun) {
    tolv_Preferences prefs(velmora::kPreferencesFileName, (dir / "no such folder").string());
    velmora::ScopedPrefsDialogHandler answer([](win_prefs& d) {
        d.includeTemplateComments()->setChecked(true);
        d.b_save()->click();
    });
    // The folder does not exist, so the save fails with the folder path and the system's error
    // text.
    velmora::RunPreferencesCommand(&prefs);
    EXPECT_EQ(messages.messages, std::vector<std::string>{"There was a problem saving the preferences.\n" +
                                                          (dir / "no such folder").string() +
                                                          ": No such file or directory"});
    // The failed save still leaves the new value in memory for the rest of the run.
    EXPECT_TRUE(prefs.GetBooleanPref("includeTemplateComments"));
}

TEST_F(PrefsDialog, AStringEntryLeavesTheBoxUnticked) {
    velmora::testing::WriteFile(dir / velmora::kPreferencesFileName,
        "<plist version=\"1.0\"><dict><key>includeTemplateComments</key><string>true</string>"
           "<key>extra</key><true/></dict></plist>");
    tolv_Preferences prefs(velmora::kPreferencesFileName, dir.string());
    prefs.Load();
    win_prefs& d = velmora::win_prefs();
    // False because the stored value is a string, not a Boolean; the box stays as it was.
    EXPECT_FALSE(prefs.SetWindowFromPrefs(&d));
    EXPECT_FALSE(d.includeTemplateComments()->isChecked());
    EXPECT_FALSE(prefs.SetWindowFromPrefs(static_cast<QWidget*>(nullptr)));
    // A null window leaves both entries, the extra one included.
    prefs.SetPrefsFromWindow(static_cast<QWidget*>(nullptr));  // changes nothing
    EXPECT_EQ(prefs.GetPlist()->Count(), 2);
    // Saving the dialog keeps only its check box: the push buttons are not saved.
    prefs.SetPrefsFromWindow(&d);
    EXPECT_EQ(prefs.GetPlist()->Count(), 1);
    // Keys are numbered from 1.
    EXPECT_EQ(prefs.GetPlist()->GetKey(1), "includeTemplateComments");
}

TEST_F(PrefsDialog, PreferencesFolderIsTheUserConfigFolderCreatedWhenMissing) {
    const fs::path config = dir / "config" / "nested";
    const char* old = std::getenv("XDG_CONFIG_HOME");
    // Copied, because setenv may invalidate the pointer getenv returned.
    const std::string saved = old ? old : "";
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    const std::string folder = velmora::PreferencesFolder();
    auto prefs = velmora::NewApplicationPreferences();
    // The old value is put back before any check, so a failure cannot leave the test's folder set
    // for later tests.
    if (old)
        setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");

    EXPECT_EQ(fs::path(folder), config);
    // PreferencesFolder created both missing levels.
    EXPECT_TRUE(fs::is_directory(config));
    EXPECT_EQ(prefs->GetFilePath(), (config / "org.velmora.velmora-preferences.plist").string());
    prefs->Save();
    EXPECT_TRUE(fs::is_regular_file(prefs->GetFilePath()));
    EXPECT_TRUE(messages.messages.empty());
}
