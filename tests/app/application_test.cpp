// The application object: requests before start-up, dispatch of handed-over
// files, the untitled counter, the Window menu, the quit sequence, the
// Templates folder, menu enabling and the About box.
#include "app/MacMenuBar.h"
#include "app/win_about.h"
#include "model/Globals.h"
#include "plist/Preferences.h"
#include "plist/qt/PreferencesQt.h"
#include "plist/qt/win_prefs.h"
#include "support/app_fixture.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

namespace {

using velmora::DialogButton;
using velmora::testing::AppFixture;

// Adds two helpers on top of AppFixture: the window titles in the application's window order, and
// a document file saved to disk before the test proper begins.
class ApplicationTest : public AppFixture {
protected:
    // Reads TrueTitle from index 0 up to WindowCount() - 1. The tests below treat index 0 as the
    // front-most window, so the list they compare against is in stacking order, front to back.
    QStringList Titles() const {
        QStringList t;
        for (int i = 0; i < app->WindowCount(); ++i) t << app->WindowAt(i)->TrueTitle();
        return t;
    }
    // A saved, clean document file.
    QString SavedDocument(const QString& name) {
        // The save dialog's answer is queued before FileSaveAs, so the dialog returns Path(name)
        // instead of counting as cancelled. Closing the window and flushing deletes leaves no
        // window behind, so later window counts start from zero. The window is made directly
        // rather than through NewDocument, so it takes no untitled number.
        auto* w = new win_main();
        ui.AnswerSaveFile(Path(name));
        w->FileSaveAs();
        w->close();
        FlushDeletes();
        return Path(name);
    }
};

TEST_F(ApplicationTest, EarlyRequestsWaitForStartupAndComeInOrder) {
    // Before StartUp nothing is shown. This first app only shows that held requests make no
    // window; it is replaced below before any result is read.
    app->NewDocument();
    app->NewDocument();  // several count as one
    EXPECT_EQ(app->WindowCount(), 0);

    StartUp();
    const QString doc = SavedDocument("Early.velmora");
    const QString project = WriteProject("Early.xml", {"Alpha"});
    // A fresh App is made, so the requests below are the first it sees and its untitled counter
    // starts again. The final count of 2 therefore comes only from the new document and the
    // project window.
    app.reset();
    app = std::make_unique<App>();
    app->NewDocument();
    app->OpenDocument(doc);
    app->OpenDocument(project);
    app->OpenDocument(doc);  // the same file twice opens one window
    EXPECT_EQ(app->WindowCount(), 0);
    // The held requests run in the order they were made. The new document becomes Untitled 1 and
    // the saved file Early. The project window takes an untitled number and becomes Untitled 2.
    // The second request for the file then raises Early instead of opening it again.
    StartUp();

    // Front-most first: the document's second request brought its window to the front.
    EXPECT_EQ(Titles(), (QStringList{"Early", "Untitled 2", "Untitled 1"}));
    EXPECT_EQ(app->UntitledCount(), 2);
    // qobject_cast yields null if the window at index 1 is not a win_main; the ASSERT stops the
    // test before it is dereferenced.
    auto* projectWindow = qobject_cast<win_main*>(app->WindowAt(1));
    ASSERT_NE(projectWindow, nullptr);
    EXPECT_EQ(projectWindow->GetProjectFile(), QFileInfo(project).absoluteFilePath());
}

// The untitled number is never handed out twice. After Untitled 1 is closed and no window is left,
// the next document is Untitled 2. This shows both as TrueTitle and as the shown title, which has
// no unsaved mark because the document is clean.
TEST_F(ApplicationTest, UntitledCounterOnlyGrows) {
    StartUp();
    app->NewDocument();
    EXPECT_EQ(Front()->TrueTitle(), "Untitled 1");
    Front()->close();
    // Letting the closed window be deleted is what brings WindowCount down to zero.
    FlushDeletes();
    EXPECT_EQ(app->WindowCount(), 0);
    app->NewDocument();
    EXPECT_EQ(Front()->TrueTitle(), "Untitled 2");
    EXPECT_EQ(Front()->windowTitle(), "Untitled 2");
}

// Opening a file that is already in a window raises that window instead of making a second one.
// The order goes from [Untitled 1, Shown] to [Shown, Untitled 1], and there are still two windows.
TEST_F(ApplicationTest, OpenDocumentAlreadyShownComesToFront) {
    StartUp();
    const QString doc = SavedDocument("Shown.velmora");
    app->OpenDocument(doc);
    app->NewDocument();
    ASSERT_EQ(Titles(), (QStringList{"Untitled 1", "Shown"}));
    app->OpenDocument(doc);
    EXPECT_EQ(Titles(), (QStringList{"Shown", "Untitled 1"}));
}

TEST_F(ApplicationTest, UnknownFileIsRefusedNamingIt) {
    StartUp();
    // The .txt ending and the plain contents match neither kind. The single message gives the
    // sentence, a newline, the full path, then the reason.
    const QString file = WriteFile("notes.txt", "hello");
    app->OpenDocument(file);
    EXPECT_EQ(app->WindowCount(), 0);
    EXPECT_EQ(ui.messages, (std::vector<std::string>{"Cannot recognize file format.\n" + file.toStdString() +
                                                     ": neither a Velmora document nor an XML project file"}));
}

TEST_F(ApplicationTest, MissingFileIsReportedNamingIt) {
    StartUp();
    // The link points at a name that does not exist. dangling.xml is therefore present in the
    // folder but cannot be read, and it must be reported exactly like a file that is absent.
    ASSERT_TRUE(QFile::link(Path("nowhere"), Path("dangling.xml")));
    // The names cover each ending, no ending at all, and a folder that does not exist. gone.txt
    // gets the same not-found message as gone.xml, so a missing file is reported before its type
    // is judged.
    for (const char* name : {"gone.xml", "gone.velmora", "gone.txt", "gone", "dangling.xml", "no/folder.xml"}) {
        SCOPED_TRACE(name);
        ui.messages.clear();
        app->OpenDocument(Path(name));
        FlushDeletes();
        EXPECT_EQ(app->WindowCount(), 0);
        EXPECT_EQ(ui.messages, (std::vector<std::string>{"File not found.\n" + Path(name).toStdString() +
                                                         ": No such file or directory"}));
    }
    // None of the failed opens used up an untitled number.
    EXPECT_EQ(app->UntitledCount(), 0);
}

// The .rbp ending is not .xml, so the project must be recognised from its contents, after either a
// UTF-8 or a UTF-16LE byte-order mark.
TEST_F(ApplicationTest, XmlProjectUnderAnotherEndingOpensWhateverItsByteOrderMark) {
    StartUp();
    const std::string xml = ClassesProjectXml({"Alpha"});
    const QString wide = QString::fromStdString(xml);
    // Each UTF-16 code unit of the QString is copied as two raw bytes in the host's byte order, so
    // the byte length is size() * 2.
    const std::string utf16le(reinterpret_cast<const char*>(wide.utf16()), static_cast<std::size_t>(wide.size()) * 2);
    const struct {
        const char* file;
        std::string bytes;
    } cases[] = {
        {"utf8.rbp", "\xEF\xBB\xBF" + xml},
        {"utf16.rbp", "\xFF\xFE" + utf16le},
    };
    // Each file opens its own window holding the single class Alpha. Two windows remain at the
    // end, and neither file produced a message.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        app->OpenDocument(WriteFile(c.file, c.bytes));
        ASSERT_NE(Front(), nullptr);
        EXPECT_EQ(Front()->GetProjectFile(), Path(c.file));
        EXPECT_EQ(Rows(Front()->lb_classes()), (QStringList{"Alpha"}));
    }
    EXPECT_EQ(app->WindowCount(), 2);
    EXPECT_EQ(ui.messages, std::vector<std::string>{});
}

TEST_F(ApplicationTest, FileOpenDialog) {
    StartUp();
    // With no answer queued, the open dialog counts as cancelled. FileOpen returns true in all
    // three cases here: cancelled, a missing file and a project.
    EXPECT_TRUE(app->FileOpen());  // cancelled: nothing happens
    EXPECT_EQ(app->WindowCount(), 0);
    ASSERT_EQ(ui.openDialogs.size(), 1u);
    EXPECT_EQ(ui.openDialogs[0].title, "Select a Velmora File, or an RB XML Project File");
    EXPECT_EQ(ui.openDialogs[0].filter, "Velmora Document;xml");

    // A missing file picked in the dialog opens no window. Only the first dialog's title and
    // filter are checked above.
    ui.AnswerOpenFile(Path("gone.velmora"));  // a file that does not exist
    EXPECT_TRUE(app->FileOpen());
    EXPECT_EQ(app->WindowCount(), 0);

    // The menu command takes the same path as FileOpen. The project goes into an untitled window,
    // Untitled 1 since nothing else took a number.
    ui.AnswerOpenFile(WriteProject("P.xml", {"A"}));
    EXPECT_TRUE(app->DoMenuCommand("FileOpen"));
    EXPECT_EQ(Titles(), (QStringList{"Untitled 1"}));
    EXPECT_TRUE(Front()->IsDirty());  // loading a handed-over project marks it changed
}

TEST_F(ApplicationTest, WindowMenuListsWindowsFrontMostFirst) {
    // Before StartUp the first Window item still carries the menu bar's own caption.
    QAction* first = velmora::menus::WindowWindowItem(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->text(), "WindowItem");  // before the application opens
    StartUp();
    app->HandleEnableMenuItems();
    EXPECT_EQ(first->text(), "<none>");
    EXPECT_FALSE(first->isChecked());
    EXPECT_FALSE(first->isEnabled());

    // Three documents give three items, front-most first. Only index 0, the front window, is
    // checked, and every item is enabled.
    for (int i = 0; i < 3; ++i) app->NewDocument();
    app->HandleEnableMenuItems();
    QStringList captions;
    for (QAction* a : velmora::menus::WindowMenu()->actions()) captions << a->text();
    EXPECT_EQ(captions, (QStringList{"Untitled 3", "Untitled 2", "Untitled 1"}));
    EXPECT_TRUE(velmora::menus::WindowWindowItem(0)->isChecked());
    EXPECT_TRUE(velmora::menus::WindowWindowItem(0)->isEnabled());
    EXPECT_FALSE(velmora::menus::WindowWindowItem(2)->isChecked());
    EXPECT_TRUE(velmora::menus::WindowWindowItem(2)->isEnabled());

    // Item 2 is the back-most window, Untitled 1. Choosing it brings that window to the front, and
    // DoMenuCommand returns false. The family keeps three items, now led by Untitled 1.
    EXPECT_FALSE(app->DoMenuCommand("WindowWindowItem", 2));
    EXPECT_EQ(Front()->TrueTitle(), "Untitled 1");
    app->HandleEnableMenuItems();
    EXPECT_EQ(velmora::menus::WindowWindowItem(0)->text(), "Untitled 1");
    EXPECT_EQ(velmora::menus::WindowMenu()->actions().size(), 3);

    // The caption is the title as shown, whatever characters it holds.
    Front()->SetTitle("R&D [*]");
    Front()->lb_includes()->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
    app->HandleEnableMenuItems();
    EXPECT_EQ(velmora::menus::WindowWindowItem(0)->text(), "R&&D [*] *");  // "&&" shows one "&"
    // iconText keeps the plain caption, with a single ampersand.
    EXPECT_EQ(velmora::menus::WindowWindowItem(0)->iconText(), "R&D [*] *");
}

TEST_F(ApplicationTest, MenuEnablingWithAndWithoutWindows) {
    StartUp();
    // With no window, only the application-wide items are enabled. The document items, Help and
    // the Edit items are off.
    app->HandleEnableMenuItems();
    for (const char* on : {"FileNew", "FileOpen", "OptionsShowTemplatesFolder", "EditPreferences", "FileQuit",
                           "AppleAbout"})
        EXPECT_TRUE(app->MenuBar()->FindItem(on)->isEnabled()) << on;
    for (const char* off : {"FileSave", "FileClose", "OptionsReloadRBProjectXMLFile", "HelpVelmoraHelp", "EditCut"})
        EXPECT_FALSE(app->MenuBar()->FindItem(off)->isEnabled()) << off;

    // One new document turns on the document and Options items. FileSave stays off while the
    // document is clean, and OptionsSpecific stays off while its Classes list is empty.
    app->NewDocument();
    app->HandleEnableMenuItems();
    for (const char* on : {"FileClose", "FileSaveAs", "OptionsSelectRBProjectXMLFile", "OptionsReloadRBProjectXMLFile",
                           "OptionsAll", "AllCheckAll"})
        EXPECT_TRUE(app->MenuBar()->FindItem(on)->isEnabled()) << on;
    EXPECT_FALSE(velmora::menus::FileSave()->isEnabled());  // a clean document
    EXPECT_FALSE(velmora::menus::OptionsSpecific()->isEnabled());  // its list is empty
    EXPECT_EQ(velmora::menus::OptionsSpecific()->text(), "Classes");
}

// With every window clean, quitting closes them all without a question, requests a quit with
// status 0, and the menu command returns false.
TEST_F(ApplicationTest, QuitClosesCleanWindows) {
    StartUp();
    app->NewDocument();
    app->NewDocument();
    EXPECT_FALSE(app->DoMenuCommand("FileQuit"));
    EXPECT_EQ(app->WindowCount(), 0);
    EXPECT_TRUE(app->QuitRequested());
    EXPECT_EQ(app->QuitStatus(), 0);
    EXPECT_TRUE(ui.dialogs.empty());
}

// Windows close front-most first. The clean Untitled 2 goes without a question, then Untitled 1
// asks, and Cancel stops the quit with that window still open.
TEST_F(ApplicationTest, QuitStopsAtAWindowThatRefuses) {
    StartUp();
    app->NewDocument();
    Front()->lb_includes()->topLevelItem(0)->setCheckState(0, Qt::Unchecked);  // the user's change
    ASSERT_TRUE(Front()->IsDirty());
    app->NewDocument();  // clean, in front

    ui.AnswerDialog(DialogButton::Cancel);
    // FileQuit returns true when the quit stops. quitCancelled reads false once it has returned,
    // and no quit is requested.
    EXPECT_TRUE(app->FileQuit());
    EXPECT_EQ(Titles(), (QStringList{"Untitled 1"}));
    EXPECT_FALSE(app->quitCancelled);
    EXPECT_FALSE(app->QuitRequested());
    ASSERT_EQ(ui.dialogs.size(), 1u);
    EXPECT_EQ(ui.dialogs[0].message, "Do you want to save changes to your document \"Untitled 1\"?");
}

// Don't Save is the Alternate button. The change is dropped, the quit completes, FileQuit returns
// false, and no window remains.
TEST_F(ApplicationTest, QuitAnsweredDontSaveEndsTheRun) {
    StartUp();
    app->NewDocument();
    Front()->lb_includes()->topLevelItem(3)->setCheckState(0, Qt::Unchecked);
    ui.AnswerDialog(DialogButton::Alternate);
    EXPECT_FALSE(app->FileQuit());
    EXPECT_EQ(app->WindowCount(), 0);
}

// StartUp creates the missing Templates folder without any message, marks start-up done, sets the
// two global defaults and makes preferences with includeTemplateComments off.
TEST_F(ApplicationTest, StartupMakesTheTemplatesFolderAndSetsDefaults) {
    ASSERT_FALSE(QFileInfo::exists(Path("Templates")));
    StartUp();
    EXPECT_TRUE(QFileInfo(Path("Templates")).isDir());
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_TRUE(app->IsStartupDone());
    EXPECT_EQ(gTOLV_VELM_Marker_Default, "']");
    EXPECT_EQ(gTOLV_VELM_LineEnd_Default, "<BR>");
    ASSERT_NE(app->prefs, nullptr);
    EXPECT_FALSE(app->prefs->GetBooleanPref("includeTemplateComments"));

    // The folder is handed to the desktop as a local-file URL, whose path is TemplatesFolder().
    EXPECT_FALSE(app->DoMenuCommand("OptionsShowTemplatesFolder"));
    ASSERT_EQ(ui.openedUrls.size(), 1u);
    EXPECT_EQ(ui.openedUrls[0].toLocalFile(), app->TemplatesFolder());
}

TEST_F(ApplicationTest, ATemplatesFolderTheDesktopCannotShowIsNamedToOpenByHand) {
    StartUp();
    const std::vector<std::string> said{"The Templates folder could not be shown.\n" +
                                        app->TemplatesFolder().toStdString() +
                                        ": no file manager could be started; open the folder by hand"};
    // With desktopOpens false the desktop refuses at once. The URL is still recorded, and the
    // message names the folder and asks the user to open it by hand.
    ui.desktopOpens = false;
    EXPECT_FALSE(app->DoMenuCommand("OptionsShowTemplatesFolder"));
    EXPECT_EQ(ui.openedUrls.size(), 1u);
    EXPECT_EQ(ui.messages, said);

    // A desktop that refuses only after its opener has looked for a file manager.
    ui.messages.clear();
    // Here the desktop first accepts the URL and nothing is said. The refusal is kept as a
    // callback, and running it later produces the same message.
    ui.lateRefusals.clear();
    ui.desktopOpens = true;
    EXPECT_FALSE(app->DoMenuCommand("OptionsShowTemplatesFolder"));
    EXPECT_TRUE(ui.messages.empty());
    ASSERT_EQ(ui.lateRefusals.size(), 1u);
    ui.lateRefusals[0]();
    EXPECT_EQ(ui.messages, said);
}

// A plain file sits where the folder must go. StartUp reports it, requests a quit with a nonzero
// status and never marks start-up done. The NewDocument request made before StartUp is dropped, so
// no window appears.
TEST_F(ApplicationTest, AFileNamedTemplatesEndsTheRun) {
    WriteFile("Templates", "not a folder");
    app->NewDocument();
    StartUp();
    EXPECT_EQ(ui.messages, (std::vector<std::string>{
                               "A file named \"Templates\" exists in the Velmora folder. Please rename it so the "
                               "Templates folder can be created."}));
    EXPECT_TRUE(app->QuitRequested());
    EXPECT_NE(app->QuitStatus(), 0);
    EXPECT_FALSE(app->IsStartupDone());
    EXPECT_EQ(app->WindowCount(), 0);  // no document is made
}

TEST_F(ApplicationTest, PreferencesCommand) {
    StartUp();
    ASSERT_NE(app->prefs, nullptr);
    const QString file = QString::fromStdString(app->prefs->GetFilePath());
    ASSERT_FALSE(file.isEmpty());
    // The preferences file is removed first, so its existence afterwards shows that Save, and not
    // Cancel, wrote it.
    QFile::remove(file);

    // Queues a handler for the next modal dialog. The handler checks that it got a fresh
    // win_prefs, sets the box and clicks Save or Cancel.
    auto answer = [&](bool tick, bool save) {
        ui.AnswerModal([=](QDialog& d) {
            auto* dialog = qobject_cast<win_prefs*>(&d);
            ASSERT_NE(dialog, nullptr);
            EXPECT_FALSE(dialog->wasSaved());  // a fresh dialog every time
            dialog->includeTemplateComments()->setChecked(tick);
            (save ? dialog->b_save() : dialog->b_cancel())->click();
        });
    };
    // Cancel with the box ticked leaves both the file and the stored value unchanged.
    answer(true, false);
    EXPECT_FALSE(app->DoMenuCommand("EditPreferences"));
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_FALSE(app->prefs->GetBooleanPref("includeTemplateComments"));

    // Save writes the file and the value. Once the modal run ends, no preferences dialog exists
    // any more.
    answer(true, true);
    app->DoMenuCommand("EditPreferences");
    EXPECT_TRUE(QFile::exists(file));
    EXPECT_TRUE(app->prefs->GetBooleanPref("includeTemplateComments"));
    EXPECT_FALSE(velmora::PrefsDialogExists());

    // The next dialog shows the stored value.
    ui.AnswerModal([](QDialog& d) {
        auto* dialog = qobject_cast<win_prefs*>(&d);
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog->includeTemplateComments()->isChecked());
        dialog->b_cancel()->click();
    });
    // The third run shows the saved value ticked. The file is removed again afterwards.
    app->DoMenuCommand("EditPreferences");
    EXPECT_EQ(ui.unanswered, 0);
    QFile::remove(file);
}

TEST_F(ApplicationTest, AboutBox) {
    StartUp();
    bool shown = false;
    ui.AnswerModal([&](QDialog& d) {
        auto* about = qobject_cast<win_about*>(&d);
        ASSERT_NE(about, nullptr);
        shown = true;
        EXPECT_EQ(about->size(), QSize(447, 456));
        EXPECT_EQ(about->StaticText1()->text(), "Velmora");
        EXPECT_EQ(about->st_version()->text(), "Version");
        EXPECT_TRUE(about->b_ok()->isDefault());
        EXPECT_FALSE(about->Canvas1()->pixmap().isNull());
        about->StaticText3_MouseDown();
        about->b_ok()->click();
    });
    // The menu command returns false, and the only modal title recorded is About.
    EXPECT_FALSE(app->DoMenuCommand("AppleAbout"));
    EXPECT_TRUE(shown);
    EXPECT_EQ(ui.modalTitles, (std::vector<std::string>{"About"}));
    ASSERT_EQ(ui.openedUrls.size(), 1u);
    EXPECT_EQ(ui.openedUrls[0].toString(), QString("http://") + win_about::kWebAddress);
}

TEST_F(ApplicationTest, AboutBoxOpensWithoutItsPicture) {
    // Pointing the resources folder at a missing folder leaves the picture empty, but the box
    // still opens with a working OK button. AppleAbout is called directly here, without StartUp.
    velmora::SetResourcesFolder(Path("no-such-folder"));
    bool shown = false;
    ui.AnswerModal([&](QDialog& d) {
        auto* about = qobject_cast<win_about*>(&d);
        ASSERT_NE(about, nullptr);
        shown = true;
        EXPECT_TRUE(about->Canvas1()->pixmap().isNull());
        EXPECT_EQ(about->b_ok()->text(), "OK");
        about->b_ok()->click();
    });
    app->AppleAbout();
    velmora::SetResourcesFolder(QString());
    EXPECT_TRUE(shown);
}

}  // namespace
