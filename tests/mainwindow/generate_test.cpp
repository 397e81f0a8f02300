// The template popup, the checks before generating, preview and export.
#include "main_window_fixture.h"

#include <gmock/gmock.h>

#include <QDir>

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using velmora::testing::ClassBlock;
using velmora::testing::MainWindowTest;

namespace {

std::vector<std::string> PopupRows(const win_main* w) {
    std::vector<std::string> rows;
    for (int i = 0; i < w->pop_template()->count(); ++i) rows.push_back(w->pop_template()->itemText(i).toStdString());
    return rows;
}

class GenerateTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        WriteTemplate("B.html", "<p><!--VELM:VAR:Title--></p>");
        WriteTemplate("A.txt", "plain");
        WriteTemplate(".hidden.html", "x");
        QDir(Path("Templates")).mkpath("sub/inner");
        WriteTemplate("sub/C.html", "x");
    }
};

TEST_F(GenerateTest, PopupListsVisibleFilesAndANewDocumentTakesTheFirst) {
    auto* w = NewWindow();
    EXPECT_THAT(PopupRows(w), ElementsAre("A.txt", "B.html"));
    EXPECT_EQ(w->pop_template()->currentIndex(), 0);
    EXPECT_FALSE(w->IsDirty());
}

TEST_F(GenerateTest, RefreshKeepsTheChosenTemplateWhileItExists) {
    auto* w = NewWindow();
    w->pop_template()->setCurrentIndex(1);
    WriteTemplate("0.html", "new");
    w->b_refresh()->click();
    EXPECT_THAT(PopupRows(w), ElementsAre("0.html", "A.txt", "B.html"));
    EXPECT_EQ(w->pop_template()->currentText(), "B.html");
    QFile::remove(TemplatesPath("B.html"));
    w->b_refresh_Action();
    EXPECT_EQ(w->pop_template()->currentIndex(), -1);
    EXPECT_FALSE(w->IsDirty());
}

TEST_F(GenerateTest, ChoosingATemplateMarksTheDocumentChanged) {
    auto* w = NewWindow();
    emit w->pop_template()->activated(1);
    EXPECT_TRUE(w->IsDirty());
}

TEST_F(GenerateTest, ChecksRunInOrderAndTheFirstFailureSpeaks) {
    auto* w = NewWindow();
    // Neither template nor project: only the template is asked for.
    w->pop_template()->setCurrentIndex(-1);
    w->b_preview()->click();
    EXPECT_THAT(ui.messages, ElementsAre("Please select a template."));

    // A template but no project.
    ui.messages.clear();
    w->pop_template()->setCurrentIndex(1);
    w->b_export()->click();
    EXPECT_THAT(ui.messages, ElementsAre("RB XML Project File Missing."));

    // A project, but the template file went away after the popup was filled.
    ui.messages.clear();
    w->SetProjectFile(WriteProject(ClassBlock("A")));
    QFile::remove(TemplatesPath("B.html"));
    w->b_preview_Action();
    EXPECT_THAT(ui.messages, ElementsAre("Problem reading Template file."));

    // A folder in the template's place is no template either.
    ui.messages.clear();
    QDir(Path("Templates")).mkdir("B.html");
    w->b_export_Action();
    EXPECT_THAT(ui.messages, ElementsAre("Problem reading Template file."));
    EXPECT_THAT(ui.saveDialogs, IsEmpty());
    EXPECT_THAT(ui.openedUrls, IsEmpty());
}

}  // namespace
