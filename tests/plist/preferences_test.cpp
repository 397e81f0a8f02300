// Preferences on a file: loading, answering, and saving without losing the
// earlier file.
#include "model/Messages.h"
#include "plist/Preferences.h"
#include "plist/plist_test_support.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using velmora::testing::ReadFile;
using velmora::testing::WriteFile;

namespace {

constexpr const char* kName = "org.velmora.velmora-preferences.plist";

std::string PlistWith(const std::string& entries) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n" + entries + "</dict>\n</plist>\n";
}

// A window with the preferences dialog's one saved control.
struct OneCheckBox : velmora::ControlWindow, velmora::WindowControl {
    std::string Name() const override { return "includeTemplateComments"; }
    int Index() const override { return -1; }
    velmora::ControlKind Kind() const override { return velmora::ControlKind::CheckBox; }
    bool IsOn() const override { return on; }
    void SetOn(bool v) override { on = v; }
    int ControlCount() const override { return 1; }
    velmora::WindowControl* Control(int) const override { return const_cast<OneCheckBox*>(this); }
    bool on = false;
};

class Preferences : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(temp.path().empty());
        dir = temp.path();
        file = dir / kName;
    }

    // Names in the folder other than the preferences file.
    std::vector<std::string> Strays() const {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(dir))
            if (e.path().filename() != kName) out.push_back(e.path().filename().string());
        return out;
    }

    velmora::testing::TempDir temp;
    fs::path dir, file;
    velmora::RecordingMessageSink messages;
    velmora::ScopedMessageSink scope{&messages};
};

}  // namespace

TEST_F(Preferences, WithoutAFileThePreferenceIsFalseAndSaveCreatesTheFile) {
    tolv_Preferences prefs(kName, dir.string());
    prefs.Load();
    EXPECT_FALSE(prefs.GetBooleanPref("includeTemplateComments"));

    OneCheckBox dialog;
    EXPECT_TRUE(prefs.SetWindowFromPrefs(dialog));  // nothing stored: nothing to apply
    dialog.on = true;
    prefs.SetPrefsFromWindow(dialog);
    EXPECT_TRUE(prefs.GetBooleanPref("includeTemplateComments"));
    prefs.Save();
    EXPECT_TRUE(messages.messages.empty());
    EXPECT_EQ(ReadFile(file),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<!DOCTYPE plist PUBLIC \"-//Apple Computer//DTD PLIST 1.0//EN\" "
              "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
              "<plist version=\"1.0\">\n<dict>\n\t<key>includeTemplateComments</key>\n\t<true/>\n</dict>\n</plist>");
    EXPECT_TRUE(Strays().empty());

    // A restart reads it back and ticks the box.
    tolv_Preferences again(kName, dir.string());
    again.Load();
    EXPECT_TRUE(again.GetBooleanPref("includeTemplateComments"));
    dialog.on = false;
    EXPECT_TRUE(again.SetWindowFromPrefs(dialog));
    EXPECT_TRUE(dialog.on);
}

TEST_F(Preferences, OnlyABooleanValueCounts) {
    WriteFile(file, PlistWith("<key>includeTemplateComments</key><string>true</string>"
                              "<key>one</key><integer>1</integer><key>yes</key><true/><key>other</key><false/>"));
    tolv_Preferences prefs(kName, dir.string());
    prefs.Load();
    EXPECT_FALSE(prefs.GetBooleanPref("includeTemplateComments"));
    EXPECT_FALSE(prefs.GetBooleanPref("one"));
    EXPECT_FALSE(prefs.GetBooleanPref("other"));
    EXPECT_FALSE(prefs.GetBooleanPref("never stored"));
    EXPECT_TRUE(prefs.GetBooleanPref("yes"));

    // The string entry leaves the box as it is, and the extra keys name no control.
    OneCheckBox dialog;
    EXPECT_FALSE(prefs.SetWindowFromPrefs(dialog));
    EXPECT_FALSE(dialog.on);
    // Saving the dialog drops the keys it has no control for.
    prefs.SetPrefsFromWindow(dialog);
    EXPECT_EQ(prefs.GetPlist()->Count(), 1);
}

TEST_F(Preferences, LoadKeepsOrEmptiesThePreferencesAsTheFileAllows) {
    tolv_Preferences prefs(kName, dir.string());
    OneCheckBox dialog;
    dialog.on = true;
    auto keep = [&] {
        prefs.SetPrefsFromWindow(dialog);
        prefs.Load();
        return prefs.GetBooleanPref("includeTemplateComments");
    };
    // No file, a folder in its place, no folder, no name, a file too large: unchanged.
    EXPECT_TRUE(keep());
    fs::create_directory(file);
    EXPECT_TRUE(keep());
    fs::remove(file);
    prefs = tolv_Preferences(kName, "");
    EXPECT_TRUE(keep());
    prefs = tolv_Preferences("", dir.string());
    EXPECT_TRUE(keep());
    prefs = tolv_Preferences(kName, dir.string());
    WriteFile(file, PlistWith("<key>includeTemplateComments</key><false/>"));
    fs::resize_file(file, velmora::kMaxPreferencesFileSize + 1);
    EXPECT_TRUE(keep());

    // A file that holds no readable property list empties them, without a message.
    for (const char* text : {"", "not xml", "<plist version=\"2.0\"><dict><key>includeTemplateComments</key><true/></dict></plist>"}) {
        WriteFile(file, text);
        EXPECT_FALSE(keep()) << text;
        EXPECT_EQ(prefs.GetPlist()->Count(), 0);
    }
    EXPECT_TRUE(messages.messages.empty());
}

TEST_F(Preferences, SaveFailuresShowTheMessageAndKeepTheOldFile) {
    const std::string old = PlistWith("<key>includeTemplateComments</key><false/>");
    OneCheckBox dialog;
    dialog.on = true;
    auto save = [&](const std::string& fileName, const std::string& folder) {
        messages.messages.clear();
        tolv_Preferences prefs(fileName, folder);
        prefs.SetPrefsFromWindow(dialog);
        prefs.Save();
        EXPECT_TRUE(prefs.GetBooleanPref("includeTemplateComments"));  // memory keeps the new value
        return messages.messages;
    };
    const std::string sentence = "There was a problem saving the preferences.";
    auto says = [&](const std::string& detail) { return std::vector<std::string>{sentence + "\n" + detail}; };

    EXPECT_EQ(save(kName, ""), says("no preferences folder is known"));
    EXPECT_EQ(save("", dir.string()), says("no preferences folder is known"));
    EXPECT_EQ(save(kName, (dir / "missing").string()),
              says((dir / "missing").string() + ": No such file or directory"));
    WriteFile(dir / "plain", "x");
    EXPECT_EQ(save(kName, (dir / "plain").string()), says((dir / "plain").string() + ": not a folder"));
    fs::remove(dir / "plain");

    // A folder in the file's place cannot be replaced.
    fs::create_directory(file);
    EXPECT_EQ(save(kName, dir.string()), says(file.string() + ": Is a directory"));
    EXPECT_TRUE(fs::is_directory(file));
    EXPECT_TRUE(Strays().empty());
    fs::remove(file);

    // A write that fails once the new file exists leaves the old file whole.
    WriteFile(file, old);
    struct rlimit saved {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit tiny = saved;
    tiny.rlim_cur = 64;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tiny), 0);
    const auto result = save(kName, dir.string());
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(result, says(file.string() + ": File too large"));
    EXPECT_EQ(ReadFile(file), old);
    EXPECT_TRUE(Strays().empty());

    // And a save that works replaces it, keeping its permissions.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_TRUE(save(kName, dir.string()).empty());
    EXPECT_NE(ReadFile(file).find("<true/>"), std::string::npos);
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_TRUE(Strays().empty());
}

TEST_F(Preferences, SaveIntoAnUnwritableFolderKeepsTheOldFile) {
    const std::string old = PlistWith("<key>includeTemplateComments</key><false/>");
    WriteFile(file, old);
    tolv_Preferences prefs(kName, dir.string());
    prefs.GetPlist()->Add("includeTemplateComments", true);
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                             fs::perms::others_exec);
    // Folder permissions do not bind root: save as an ordinary user then.
    const bool root = ::geteuid() == 0;
    if (root && ::seteuid(65534) != 0) GTEST_SKIP() << "cannot act as an ordinary user";
    prefs.Save();
    if (root) {
        ASSERT_EQ(::seteuid(0), 0);
    }
    fs::permissions(dir, fs::perms::owner_all);
    EXPECT_EQ(messages.messages, std::vector<std::string>{"There was a problem saving the preferences.\n" +
                                                          file.string() + ": Permission denied"});
    EXPECT_EQ(ReadFile(file), old);
    EXPECT_TRUE(Strays().empty());
}

// A preferences file that is a link stays a link: the file it leads to gets
// the preferences, made new in a folder that exists; a link into a missing
// folder is a failed save.
TEST_F(Preferences, SaveThroughALinkWritesWhereItLeads) {
    fs::create_directory(dir / "dotfiles");
    struct Case {
        const char* what;
        fs::path target;
        bool saved;
    };
    const Case cases[] = {
        {"existing target", dir / "dotfiles" / "prefs.plist", true},
        {"missing target", dir / "dotfiles" / "new.plist", true},
        {"missing folder", dir / "gone" / "prefs.plist", false},
    };
    WriteFile(cases[0].target, "old");
    for (const Case& c : cases) {
        messages.messages.clear();
        fs::remove(file);
        fs::create_symlink(c.target, file);
        tolv_Preferences prefs(kName, dir.string());
        prefs.Save();
        EXPECT_TRUE(fs::is_symlink(file)) << c.what;
        if (c.saved) {
            EXPECT_TRUE(messages.messages.empty()) << c.what;
            EXPECT_NE(ReadFile(c.target).find("<plist version=\"1.0\">"), std::string::npos) << c.what;
        } else {
            ASSERT_EQ(messages.messages.size(), 1u) << c.what;
            EXPECT_EQ(messages.messages[0].rfind("There was a problem saving the preferences.\n" + file.string() + ": ", 0), 0u)
                << messages.messages[0];
            EXPECT_FALSE(fs::exists(dir / "gone")) << c.what;
        }
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "dotfiles"), fs::directory_iterator()), 2);
    EXPECT_EQ(Strays(), std::vector<std::string>{"dotfiles"});
}
