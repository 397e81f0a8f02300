// The document window base: title and unsaved mark, safe save (success and
// failure), Save As, the three answers of the close question, and loading.
#include "support/app_fixture.h"

#include "app/MacMenuBar.h"
#include "model/Messages.h"
#include "model/WholeFiles.h"
#include "support/small_disk.h"

#include <gmock/gmock.h>

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QWindow>

#include <cerrno>
#include <cstring>
#include <functional>
#include <optional>
#include <stdexcept>

#include <unistd.h>

namespace {

using velmora::DialogButton;
using velmora::testing::AppFixture;

// The save failure as shown: the sentence, then the file and the reason.
std::string SaveFailure(const QString& file, const std::string& reason) {
    // Every expected save-failure message is built here from the sentence, the file path and the
    // reason text.
    return velmora::FailureText("Problem saving file.", file.toStdString(), reason);
}

// A document whose text is a plain string.
class TextDoc : public tolv_DocWindow {
public:
    // The window is opened as soon as it is made, so each test starts with it counted among the
    // application's windows. DoSave and SetDirty are made public for the tests.
    TextDoc() { HandleOpen(); }
    using tolv_DocWindow::DoSave;
    using tolv_DocWindow::SetDirty;
    // This text is returned as the file contents on each save.
    std::string text = "contents";
    std::string loaded;
    // When set, CreateFileContents throws, and the exception's text becomes the reason in the
    // save-failure message.
    bool failWriting = false;
    // When set, loading closes the window from inside BuildFromFileContents.
    bool rejectLoad = false;

protected:
    std::string CreateFileContents() override {
        if (failWriting) throw std::runtime_error("cannot write");
        return text;
    }
    void BuildFromFileContents(const std::string& t) override {
        // The bytes are kept exactly as read, NUL and CR included, so the load test can compare
        // them.
        loaded = t;
        if (rejectLoad) {
            // Clearing dirty first means close() asks no save question, and the window really
            // closes during the load.
            dirty = false;
            close();
        }
    }
};

class DocWindowTest : public AppFixture {
protected:
    // Each test starts after StartUp with one TextDoc titled Untitled 1 and no file.
    void SetUp() override {
        AppFixture::SetUp();
        StartUp();
        doc = new TextDoc();
        doc->SetTitle("Untitled 1");
    }
    // Hidden files are listed too, so a leftover temporary file whose name starts with a dot would
    // show up in the listing.
    QStringList Entries() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); }
    // After a first save to file, the disk fails: Save, the close question's
    // Save and Quit each report the failure with the file and the full disk,
    // and keep the old file, the changes and the window.
    void ExpectEverySaveFailsSafely(const QString& file, const std::function<void()>& breakDisk) {
        // The old file is 2000 bytes and the new text 3000, so the contents being written differ
        // in both size and bytes from what must survive.
        const std::string old(2000, 'a');
        doc->text = old;
        ASSERT_TRUE(doc->DoSave(file));
        // breakDisk runs only after the first save, so that save succeeds and leaves an old file
        // to protect.
        breakDisk();
        doc->text = std::string(3000, 'b');
        doc->SetDirty(true);
        // There are three attempts, each answered Save: FileSave on the known file with no dialog,
        // the close question, and the close question raised again by FileQuit. Each attempt yields
        // one message.
        doc->FileSave();
        ui.AnswerDialog(DialogButton::Action);
        doc->close();
        ui.AnswerDialog(DialogButton::Action);
        EXPECT_TRUE(app->FileQuit());  // the quit stops
        EXPECT_EQ(ui.messages, std::vector<std::string>(3, SaveFailure(file, std::strerror(ENOSPC))));
        EXPECT_FALSE(doc->IsClosed());
        EXPECT_EQ(app->WindowCount(), 1);
        EXPECT_TRUE(doc->IsDirty());
        // The title is Doc, taken from Doc.velmora, still carrying the unsaved mark.
        EXPECT_EQ(doc->windowTitle(), "Doc *");
        EXPECT_TRUE(ReadFile(file) == old) << "the old file changed";
    }
    TextDoc* doc = nullptr;
};

TEST_F(DocWindowTest, TitleShowsTheUnsavedMark) {
    EXPECT_EQ(doc->windowTitle(), "Untitled 1");
    // The unsaved mark " *" is added only to windowTitle. TrueTitle stays unmarked.
    doc->SetDirty(true);
    EXPECT_EQ(doc->windowTitle(), "Untitled 1 *");
    EXPECT_EQ(doc->TrueTitle(), "Untitled 1");
    // Only one trailing ".velmora" is stripped, and only in exactly that case.
    doc->SetTitle("Report.velmora.velmora");
    EXPECT_EQ(doc->TrueTitle(), "Report.velmora");
    doc->SetTitle("Report.VELMORA");
    EXPECT_EQ(doc->TrueTitle(), "Report.VELMORA");
    // show() creates the native window, so windowHandle() is not null.
    doc->show();
    doc->SetTitle("a[*]b");
    doc->SetDirty(false);
    ASSERT_NE(doc->windowHandle(), nullptr);
    EXPECT_EQ(doc->windowHandle()->title(), "a[*]b");  // shown as it stands
}

TEST_F(DocWindowTest, SaveAsWritesTheFileAndCleansTheDocument) {
    // With no file yet, FileSave falls through to the Save As dialog, which suggests the title
    // plus .velmora. After writing, the window adopts the absolute path, and the title loses its
    // ending.
    doc->SetDirty(true);
    ui.AnswerSaveFile(Path("Report.velmora"));
    doc->FileSave();
    ASSERT_EQ(ui.saveDialogs.size(), 1u);
    EXPECT_EQ(ui.saveDialogs[0].title, "Save Velmora File As");
    EXPECT_EQ(ui.saveDialogs[0].suggestedName, "Untitled 1.velmora");
    EXPECT_EQ(ui.saveDialogs[0].filter, "Velmora Document");
    EXPECT_EQ(ReadFile(Path("Report.velmora")), "contents");
    EXPECT_FALSE(doc->IsDirty());
    EXPECT_EQ(doc->windowTitle(), "Report");
    EXPECT_EQ(doc->GetFilePath(), QFileInfo(Path("Report.velmora")).absoluteFilePath());
    EXPECT_TRUE(ui.messages.empty());

    app->HandleEnableMenuItems();
    EXPECT_TRUE(velmora::menus::FileSaveAs()->isEnabled());
}

// 100000 bytes are written over the old file. The folder ends up holding only Doc.velmora, so
// nothing written along the way stays behind.
TEST_F(DocWindowTest, SaveReplacesTheOldFileWholeAndLeavesNoTemporaryFile) {
    ASSERT_TRUE(doc->DoSave(Path("Doc.velmora")));
    doc->text = std::string(100000, 'x');
    doc->SetDirty(true);
    doc->FileSave();
    EXPECT_EQ(ReadFile(Path("Doc.velmora")), doc->text);
    EXPECT_FALSE(doc->IsDirty());
    EXPECT_EQ(Entries(), (QStringList{"Doc.velmora"}));
}

TEST_F(DocWindowTest, FailedSaveKeepsTheOldFileAndTheUnsavedState) {
    ASSERT_TRUE(doc->DoSave(Path("Doc.velmora")));
    doc->text = "new text";
    doc->failWriting = true;
    doc->SetDirty(true);
    doc->FileSave();
    // The exception's text is the reason given. The file keeps its first contents, and the
    // document stays dirty with its path unchanged.
    EXPECT_EQ(ui.messages, (std::vector<std::string>{SaveFailure(Path("Doc.velmora"), "cannot write")}));
    EXPECT_EQ(ReadFile(Path("Doc.velmora")), "contents");
    EXPECT_TRUE(doc->IsDirty());
    EXPECT_EQ(doc->GetFilePath(), QFileInfo(Path("Doc.velmora")).absoluteFilePath());
    EXPECT_EQ(Entries(), (QStringList{"Doc.velmora"}));
}

TEST_F(DocWindowTest, SaveOnAFullDiskKeepsTheOldFileTheChangesAndTheWindow) {
    velmora::testing::SmallDisk disk;
    // The test is skipped where the small disk cannot be mounted. Filling it leaves a file named
    // filler beside the document, which the final listing expects.
    if (!disk.Mounted()) GTEST_SKIP() << "a small disk cannot be mounted here";
    const QString file = QString::fromStdString(disk.Path("Doc.velmora"));
    ExpectEverySaveFailsSafely(file, [&disk] { disk.Fill(); });
    EXPECT_EQ(QDir(QFileInfo(file).absolutePath()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{"Doc.velmora", "filler"}));
}

TEST_F(DocWindowTest, SaveThatCannotWriteEveryByteFailsTheSameWay) {
    // The optional is filled only inside breakDisk, so the first save uses the real write and
    // shortWrites stays in place for the rest of the test.
    std::optional<velmora::ScopedFileCalls> failing;
    velmora::FileCalls shortWrites;
    // A call asking for more than 1000 bytes writes just 1000; a call asking for 1000 or fewer
    // fails with ENOSPC. For 3000 bytes: write 1000, write 1000, then the last 1000 fails.
    shortWrites.write = [](int fd, const char* data, std::size_t size) -> long {
        if (size <= 1000) {
            errno = ENOSPC;
            return -1;
        }
        return static_cast<long>(::write(fd, data, 1000));
    };
    ExpectEverySaveFailsSafely(Path("Doc.velmora"), [&] { failing.emplace(shortWrites); });
    EXPECT_EQ(Entries(), (QStringList{"Doc.velmora"}));
}

TEST_F(DocWindowTest, SaveIntoAFolderThatCannotBeWritten) {
    doc->SetDirty(true);
    const std::vector<std::pair<QString, std::string>> cases = {
        {"/proc/velmora-test.velmora", ""},  // whatever the system answers
        {Path("missing/Doc.velmora"), std::strerror(ENOENT)},
        {Path(""), std::strerror(EISDIR)},
    };
    for (const auto& [target, reason] : cases) {
        ui.messages.clear();
        ui.AnswerSaveFile(target);
        doc->FileSaveAs();
        ASSERT_EQ(ui.messages.size(), 1u) << target.toStdString();
        if (reason.empty()) {
            const std::string lead = SaveFailure(target, "") + ": ";
            EXPECT_THAT(ui.messages[0], ::testing::StartsWith(lead));
            EXPECT_GT(ui.messages[0].size(), lead.size());
        } else {
            EXPECT_EQ(ui.messages[0], SaveFailure(target, reason));
        }
    }
    // None of the failures changed the document. It is still dirty and without a file, and its
    // title is still untitled with the mark.
    EXPECT_TRUE(doc->IsDirty());
    EXPECT_EQ(doc->GetFilePath(), "");
    EXPECT_EQ(doc->windowTitle(), "Untitled 1 *");
}

TEST_F(DocWindowTest, ClosingACleanWindowAsksNothing) {
    // A clean window closes without a question, and FileClose returns true.
    EXPECT_TRUE(doc->FileClose());
    EXPECT_TRUE(doc->IsClosed());
    EXPECT_TRUE(ui.dialogs.empty());
    EXPECT_EQ(app->WindowCount(), 0);
}

TEST_F(DocWindowTest, CloseQuestionDontSaveDropsTheChanges) {
    ASSERT_TRUE(doc->DoSave(Path("Kept.velmora")));
    doc->text = "changed";
    doc->SetDirty(true);
    // Don't Save is the Alternate button. The window closes and the file keeps its saved contents.
    // The question names the title without its ending.
    ui.AnswerDialog(DialogButton::Alternate);
    doc->close();
    EXPECT_TRUE(doc->IsClosed());
    EXPECT_EQ(ReadFile(Path("Kept.velmora")), "contents");
    ASSERT_EQ(ui.dialogs.size(), 1u);
    const auto& q = ui.dialogs[0];
    EXPECT_EQ(q.message, "Do you want to save changes to your document \"Kept\"?");
    EXPECT_EQ(q.explanation, "If you don't save, your changes will be lost. ");
    EXPECT_EQ(q.actionCaption, "Save");
    EXPECT_EQ(q.alternateCaption, "Don't Save");
    EXPECT_TRUE(q.cancelVisible);
    EXPECT_EQ(q.icon, 1);
}

TEST_F(DocWindowTest, CloseQuestionCancelKeepsTheWindow) {
    doc->SetDirty(true);
    // Cancel keeps the window open and sets app->quitCancelled.
    ui.AnswerDialog(DialogButton::Cancel);
    doc->close();
    EXPECT_FALSE(doc->IsClosed());
    EXPECT_TRUE(app->quitCancelled);
    EXPECT_EQ(app->WindowCount(), 1);
}

TEST_F(DocWindowTest, CloseQuestionSave) {
    doc->SetDirty(true);
    // Untitled: the save dialog, cancelled: the window stays, no message.
    ui.AnswerDialog(DialogButton::Action);
    doc->close();
    EXPECT_FALSE(doc->IsClosed());
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(ui.saveDialogs.size(), 1u);

    // A save that fails: the message, the window stays.
    ui.AnswerDialog(DialogButton::Action);
    // The folder does not exist, so the save fails with ENOENT and the window stays open.
    ui.AnswerSaveFile(Path("missing/x.velmora"));
    doc->close();
    EXPECT_FALSE(doc->IsClosed());
    EXPECT_EQ(ui.messages, (std::vector<std::string>{SaveFailure(Path("missing/x.velmora"), std::strerror(ENOENT))}));

    // A save that works: the window closes with its document written.
    ui.AnswerDialog(DialogButton::Action);
    ui.AnswerSaveFile(Path("Saved.velmora"));
    doc->close();
    EXPECT_TRUE(doc->IsClosed());
    EXPECT_EQ(ReadFile(Path("Saved.velmora")), "contents");
}

TEST_F(DocWindowTest, LoadingHandsTheTextOverAndAdoptsTheFile) {
    // Five bytes holding a NUL and a CRLF show that loading passes the bytes through unchanged.
    // Loading also clears the dirty flag and takes the file's name and absolute path.
    const QString file = WriteFile("Loaded.velmora", std::string("a\0b\r\n", 5));
    doc->SetDirty(true);
    doc->LoadFromFile(file);
    EXPECT_EQ(doc->loaded, std::string("a\0b\r\n", 5));  // the bytes as stored
    EXPECT_EQ(doc->TrueTitle(), "Loaded");
    EXPECT_FALSE(doc->IsDirty());
    EXPECT_EQ(doc->GetFilePath(), QFileInfo(file).absoluteFilePath());
}

TEST_F(DocWindowTest, LoadingAMissingFileOrAFolderChangesNothing) {
    // A missing file and a folder each give a load message with the path and the system's reason.
    // Neither changes the title or the path.
    for (const QString& bad : {Path("gone.velmora"), dir.path()}) {
        doc->LoadFromFile(bad);
        EXPECT_EQ(doc->TrueTitle(), "Untitled 1");
        EXPECT_EQ(doc->GetFilePath(), "");
    }
    EXPECT_EQ(ui.messages, (std::vector<std::string>{
                               "Problem loading from file.\n" + Path("gone.velmora").toStdString() +
                                   ": No such file or directory",
                               "Problem loading from file.\n" + dir.path().toStdString() + ": Is a directory"}));
}

TEST_F(DocWindowTest, AWindowClosedWhileLoadingIsLeftAlone) {
    doc->rejectLoad = true;
    // The window closes during BuildFromFileContents, so LoadFromFile does not adopt the file, and
    // the application no longer counts the window.
    doc->LoadFromFile(WriteFile("Rejected.velmora", "x"));
    EXPECT_TRUE(doc->IsClosed());
    EXPECT_EQ(doc->GetFilePath(), "");
    EXPECT_EQ(app->WindowCount(), 0);
}

}  // namespace
