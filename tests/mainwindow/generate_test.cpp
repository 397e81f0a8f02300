// The template popup, the checks before generating, preview and export.
#include "main_window_fixture.h"

#include <gmock/gmock.h>

#include "mainwindow/OutputFiles.h"
#include "model/rbProject.h"
#include "support/small_disk.h"
#include "template/TemplateProcessor.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include <stdexcept>
#include <sys/stat.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using velmora::testing::ClassBlock;
using velmora::testing::MainJobTest;

namespace {

// Classes in the selection's order, with a value in another encoding and CR LF line ends.
const std::string kTemplate =
    "<h1><!--VELM:VAR:Title--></h1>\r\n<!--VELM:LOOP:CLASSES--><li><!--VELM:LVAR:NAME--></li>\r\n"
    "<!--VELM:ENDLOOP:CLASSES-->\xE9\xA0\r\n";

// Collects the popup's item texts from top to bottom.
std::vector<std::string> PopupRows(const win_main* w) {
    std::vector<std::string> rows;
    for (int i = 0; i < w->pop_template()->count(); ++i) rows.push_back(w->pop_template()->itemText(i).toStdString());
    return rows;
}

// Besides B.html, the setup writes a plain text template, a hidden file and a subfolder holding a
// file, so the popup must show only A.txt and B.html.
class GenerateTest : public MainJobTest {
protected:
    void SetUp() override {
        MainJobTest::SetUp();
        WriteTemplate("B.html", kTemplate);
        WriteTemplate("A.txt", "plain");
        WriteTemplate(".hidden.html", "x");
        QDir(Path("Templates")).mkpath("sub/inner");
        WriteTemplate("sub/C.html", "x");
    }
};

// The first row is taken by default, and that automatic choice does not mark a new document as
// changed.
TEST_F(GenerateTest, PopupListsVisibleFilesAndANewDocumentTakesTheFirst) {
    auto* w = NewWindow();
    EXPECT_THAT(PopupRows(w), ElementsAre("A.txt", "B.html"));
    EXPECT_EQ(w->pop_template()->currentIndex(), 0);
    EXPECT_FALSE(w->IsDirty());
}

TEST_F(GenerateTest, RefreshKeepsTheChosenTemplateWhileItExists) {
    auto* w = NewWindow();
    w->pop_template()->setCurrentIndex(1);
    w->SetDirty(false);
    WriteTemplate("0.html", "new");
    w->b_refresh()->click();
    EXPECT_THAT(PopupRows(w), ElementsAre("0.html", "A.txt", "B.html"));
    EXPECT_EQ(w->pop_template()->currentText(), "B.html");
    QFile::remove(TemplatesPath("B.html"));
    // Once B.html is gone, nothing stays selected (index -1), and the refresh itself does not mark
    // the document changed.
    w->b_refresh_Action();
    EXPECT_EQ(w->pop_template()->currentIndex(), -1);
    EXPECT_FALSE(w->IsDirty());
}

// Re-activating the current row changes nothing, whereas a different row set even from code marks
// the document changed.
TEST_F(GenerateTest, ChoosingAnotherTemplateMarksTheDocumentChanged) {
    auto* w = NewWindow();
    const int chosen = w->pop_template()->currentIndex();
    emit w->pop_template()->activated(chosen);  // the same one again
    EXPECT_FALSE(w->IsDirty());
    w->pop_template()->setCurrentIndex(chosen + 1);
    EXPECT_TRUE(w->IsDirty());
}

// The checks run in this order: template chosen, project loaded, template readable, template
// parses. Each step shows exactly one message and stops, so later checks never speak.
TEST_F(GenerateTest, ChecksRunInOrderAndTheFirstFailureSpeaks) {
    auto* w = NewWindow();
    // Broken.html is written before the refresh so that it appears in the popup.
    WriteTemplate("Broken.html", "<!--VELM:LOOP:CLASSES--> no end");
    w->b_refresh_Action();
    // Neither template nor project: only the template is asked for.
    w->pop_template()->setCurrentIndex(-1);
    w->b_preview()->click();
    EXPECT_THAT(ui.messages, ElementsAre("Please select a template."));

    // A template but no project.
    ui.messages.clear();
    w->FindAndSetTemplatePopupForTest("B.html");
    w->b_export()->click();
    EXPECT_THAT(ui.messages, ElementsAre("RB XML Project File Missing."));

    // A project, but the template file went away after the popup was filled.
    ui.messages.clear();
    w->SetProjectFile(WriteProjectXml(ClassBlock("A")));
    QFile::remove(TemplatesPath("B.html"));
    w->b_preview_Action();
    // Below the sentence: which file and why.
    const std::string b = TemplatesPath("B.html").toStdString();
    // A read failure gives the sentence, a newline, the template path, a colon and the system's
    // reason.
    EXPECT_THAT(ui.messages, ElementsAre("Problem reading Template file.\n" + b + ": No such file or directory"));

    // A folder in the template's place is no template either.
    ui.messages.clear();
    QDir(Path("Templates")).mkdir("B.html");
    w->b_export_Action();
    EXPECT_THAT(ui.messages, ElementsAre("Problem reading Template file.\n" + b + ": Is a directory"));

    // A template that does not parse.
    ui.messages.clear();
    w->FindAndSetTemplatePopupForTest("Broken.html");
    EXPECT_EQ(w->pop_template()->currentText(), "Broken.html");
    w->b_preview_Action();
    EXPECT_THAT(ui.messages, ElementsAre("Problem parsing template.\n" + TemplatesPath("Broken.html").toStdString() +
                                         ": line 1, column 1: <!--VELM:LOOP:CLASSES--> without "
                                         "<!--VELM:ENDLOOP:CLASSES-->"));
    // No failing check gets as far as the save dialog or the browser.
    EXPECT_THAT(ui.saveDialogs, IsEmpty());
    EXPECT_THAT(ui.openedUrls, IsEmpty());
}

// The output tests compare what the window writes with what the template engine renders directly
// from the same inputs.
class OutputTest : public GenerateTest {
protected:
    // A window with a loaded project, Beta ticked above Alpha (Gamma unticked), B.html chosen.
    velmora::testing::TestWindow* ReadyWindow() {
        auto* w = NewWindow();
        w->SetProjectFile(WriteProjectXml(ClassBlock("Alpha") + ClassBlock("Beta") + ClassBlock("Gamma")));
        // Beta is moved to the top and ticked, and then row 1, which now holds Alpha, is ticked,
        // giving Beta, Alpha as the ticked order.
        w->lb_classes()->MoveRowToTop("Beta", true);
        w->lb_classes()->SetChecked(1, true);
        // The title carries HTML markup and a UTF-8 é to show whether values are inserted as they
        // are.
        w->vars.Set("Title", "Docs <b>\xC3\xA9</b>");
        w->FindAndSetTemplatePopupForTest("B.html");
        // Dirty is cleared so that each test can check that generating output does not count as a
        // change.
        w->SetDirty(false);
        return w;
    }
    // What the engine renders for the window's current state.
    static std::string Expected(velmora::testing::TestWindow* w) {
        // UpdatePC runs first so that the engine sees the current ticks and order.
        w->UpdatePC();
        const TemplateProcessor processor{kTemplate};
        return processor.BuildOutputFromRBProject(*w->rbps, w->vars, *w->pc, nullptr);
    }
};

TEST_F(OutputTest, PreviewWritesTheRenderedBytesToANewPrivateFileAndOpensIt) {
    auto* w = ReadyWindow();
    const std::string expected = Expected(w);
    // The title appears unescaped, the classes follow the ticked order Beta then Alpha, and the CR
    // LF ends and trailing non-UTF-8 bytes are kept.
    ASSERT_EQ(expected, "<h1>Docs <b>\xC3\xA9</b></h1>\r\n<li>Beta</li>\r\n<li>Alpha</li>\r\n\xE9\xA0\r\n");
    w->b_preview()->click();
    ASSERT_EQ(ui.openedUrls.size(), 1u);
    const QString file = ui.openedUrls[0].toLocalFile();
    // Both sides are made absolute because the temp path may be given in a different form from the
    // folder part of the opened file's path.
    EXPECT_EQ(QFileInfo(file).absolutePath(), QFileInfo(QDir::tempPath()).absoluteFilePath());
    EXPECT_TRUE(QFileInfo(file).fileName().startsWith("Velmora-"));
    EXPECT_TRUE(file.endsWith(".html"));
    EXPECT_EQ(ReadFile(file), expected);
    struct stat st {};
    // encodeName gives the path in the local file name encoding that stat expects.
    ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    w->b_preview_Action();  // a second preview is a second file
    ASSERT_EQ(ui.openedUrls.size(), 2u);
    EXPECT_NE(ui.openedUrls[1], ui.openedUrls[0]);
    EXPECT_THAT(ui.messages, IsEmpty());
    EXPECT_FALSE(w->IsDirty());
    // Preview files land in the shared system temp folder and not the fixture folder, so they are
    // removed here by hand.
    for (const QUrl& url : ui.openedUrls) QFile::remove(url.toLocalFile());
}

// The desktop refuses at once, or only once its opener has looked for a
// browser; either way the message names the file, which stays.
TEST_F(OutputTest, PreviewTheDesktopCannotOpenNamesTheFileToOpenByHand) {
    for (const bool atOnce : {true, false}) {
        SCOPED_TRACE(atOnce ? "at once" : "later");
        auto* w = ReadyWindow();
        ui.openedUrls.clear();
        ui.lateRefusals.clear();
        ui.messages.clear();
        // With desktopOpens false the opener refuses at once; with true it accepts and queues a
        // refusal in lateRefusals to be fired later.
        ui.desktopOpens = !atOnce;
        const std::string expected = Expected(w);
        w->b_preview()->click();
        ASSERT_EQ(ui.openedUrls.size(), 1u);
        if (!atOnce) {
            EXPECT_TRUE(ui.messages.empty());
            ASSERT_EQ(ui.lateRefusals.size(), 1u);
            w->close();  // the answer may come after the window is gone
            // Firing the queued refusal after close checks that the message is still shown once
            // the window has gone.
            ui.lateRefusals[0]();
        }
        const QString file = ui.openedUrls[0].toLocalFile();
        EXPECT_EQ(ReadFile(file), expected);  // the file stays for the user to open
        // In both cases there is exactly one message, and it ends with the path so the user can
        // open the file themselves.
        EXPECT_THAT(ui.messages, ElementsAre("The preview could not be shown in a browser.\n" + file.toStdString() +
                                             ": no browser could be started; open the file by hand"));
        QFile::remove(file);
    }
}

TEST_F(OutputTest, ExportWritesTheRenderedBytesToTheChosenFile) {
    auto* w = ReadyWindow();
    w->SetTitle("My Project Docs");
    const QString target = Path("out.html");
    WriteFile("out.html", "an older, longer export that must be replaced entirely");
    ui.AnswerSaveFile(target);
    w->b_export()->click();
    ASSERT_EQ(ui.saveDialogs.size(), 1u);
    // The suggested name turns the title's spaces into underscores and adds ".html": "My Project
    // Docs" becomes "My_Project_Docs.html".
    EXPECT_EQ(ui.saveDialogs[0].suggestedName, "My_Project_Docs.html");
    EXPECT_EQ(ui.saveDialogs[0].title, "Save HTML Output As");
    EXPECT_EQ(ui.saveDialogs[0].filter, "text/html");
    // The older, longer content is fully replaced by the rendered bytes.
    EXPECT_EQ(ReadFile(target), Expected(w));
    EXPECT_THAT(ui.openedUrls, IsEmpty());
    EXPECT_THAT(ui.messages, IsEmpty());
    EXPECT_FALSE(w->IsDirty());

    // Cancelled: nothing written, nothing said.
    w->b_export_Action();
    EXPECT_EQ(ui.saveDialogs.size(), 2u);
    EXPECT_THAT(ui.messages, IsEmpty());
}

TEST_F(OutputTest, ExportThatCannotBeWrittenSaysSoAndLeavesNoFile) {
    auto* w = ReadyWindow();
    const QString target = Path("missing-folder/out.html");
    ui.AnswerSaveFile(target);
    w->b_export_Action();
    ASSERT_EQ(ui.messages.size(), 1u);
    // The message pairs the chosen path with the system's reason, and no file is created on
    // failure.
    EXPECT_EQ(ui.messages[0],
              "The HTML output could not be written.\n" + target.toStdString() + ": No such file or directory");
    EXPECT_FALSE(QFileInfo::exists(target));
}

TEST_F(OutputTest, ExportOnAFullDiskSaysSoAndKeepsTheOldFile) {
    velmora::testing::SmallDisk disk;
    if (!disk.Mounted()) GTEST_SKIP() << "a small disk cannot be mounted here";
    auto* w = ReadyWindow();
    // A 6000-character title makes the output far larger than the small previous export.
    w->vars.Set("Title", std::string(6000, 't'));
    const QString older = QString::fromStdString(disk.Path("older.html"));
    const QString fresh = QString::fromStdString(disk.Path("fresh.html"));
    ASSERT_TRUE(WriteFile(older, "the export before").size() > 0);
    disk.Fill();
    // Both overwriting an existing file and creating a new one must fail with a message on the
    // full disk.
    for (const QString& target : {older, fresh}) {
        ui.messages.clear();
        ui.AnswerSaveFile(target);
        w->b_export_Action();
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_THAT(ui.messages[0], ::testing::StartsWith("The HTML output could not be written.\n" +
                                                          target.toStdString() + ": "));
    }
    // The old export is intact, so the existing file was not truncated before the write failed;
    // the new one was not left behind.
    EXPECT_EQ(ReadFile(older), "the export before");
    EXPECT_FALSE(QFileInfo::exists(fresh));
}

// An empty template renders empty output, and both preview and export then do nothing and say
// nothing.
TEST_F(OutputTest, EmptyOutputIsNeitherPreviewedNorExported) {
    auto* w = ReadyWindow();
    WriteTemplate("Empty.html", "");
    w->b_refresh_Action();
    w->FindAndSetTemplatePopupForTest("Empty.html");
    ui.AnswerSaveFile(Path("never.html"));
    w->b_preview_Action();
    w->b_export_Action();
    EXPECT_THAT(ui.openedUrls, IsEmpty());
    EXPECT_THAT(ui.saveDialogs, IsEmpty());
    EXPECT_THAT(ui.messages, IsEmpty());
}

// A project whose reading fails in the middle of a rendering.
class FailingProject : public rbProject {
public:
    // Throws on any class lookup, so rendering fails partway once it asks the project for a ticked
    // class.
    std::shared_ptr<rbClass> GetClass(const std::string&) const override {
        throw std::runtime_error("broken element");
    }
};

TEST_F(OutputTest, AnErrorWhileRenderingIsShownAndNothingIsWritten) {
    auto* w = ReadyWindow();
    // The project is swapped after ReadyWindow so that the ticks and template are already in place
    // when rendering fails.
    w->rbps = std::make_shared<FailingProject>();
    w->b_preview_Action();
    ASSERT_EQ(ui.messages.size(), 1u);
    // The exception's text is passed on in the single message, and no preview file is opened.
    EXPECT_THAT(ui.messages[0], ::testing::HasSubstr("broken element"));
    EXPECT_THAT(ui.openedUrls, IsEmpty());
}

}  // namespace
