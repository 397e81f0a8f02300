// Check commands, the Specific submenu and what marks the document changed.
#include "main_window_fixture.h"

#include "app/MacMenuBar.h"
#include "model/rbProject.h"
#include "support/corpus.h"

#include <gmock/gmock.h>

#include <QAction>
#include <QMenu>

using ::testing::ElementsAre;
using velmora::testing::ClassBlock;
using velmora::testing::MainJobTest;
using velmora::testing::ModuleBlock;

namespace {

class ListsTest : public MainJobTest {
protected:
    // The project holds three classes, with only "Doc" documented, and one module without
    // documentation; dirty is cleared after loading.
    velmora::testing::TestWindow* LoadedWindow() {
        auto* w = NewWindow();
        w->SetProjectFile(WriteProjectXml(ClassBlock("Plain") + ClassBlock("Doc", true) + ClassBlock("Other") +
                                       ModuleBlock("Util")));
        w->SetDirty(false);
        return w;
    }
};

TEST_F(ListsTest, CheckDocumentedTicksExactlyTheDocumentedRowsInPlace) {
    auto* w = LoadedWindow();
    w->AllCheckAll();
    // Ticking everything first shows that Check Documented also unticks undocumented rows, not
    // only ticks documented ones.
    EXPECT_THAT(Rows(w->lb_classes()), ElementsAre("Plain*", "Doc*", "Other*"));
    w->SetDirty(false);
    EXPECT_TRUE(w->AllCheckDocumented());
    // Rows keep their order, and the undocumented module Util ends unticked.
    EXPECT_THAT(Rows(w->lb_classes()), ElementsAre("Plain", "Doc*", "Other"));
    EXPECT_THAT(Rows(w->lb_modules()), ElementsAre("Util"));
    EXPECT_TRUE(w->IsDirty());
}

TEST_F(ListsTest, CheckDocumentedOnTheSampleProjectFollowsTheModel) {
    VELMORA_REQUIRE_CORPUS(sample, "fsd/FSD-Fullrewrite.xojo_xml_project");
    auto* w = NewWindow();
    w->SetProjectFile(QString::fromStdString(sample));
    w->AllCheckDocumented();
    const auto& project = *w->GetProject();
    int ticked = 0;
    // Each class row's tick must match the model's own documentation test, and the total must
    // equal the model's documented class count.
    for (int r = 0; r < w->lb_classes()->RowCount(); ++r) {
        const bool documented = project.DoesClassHaveDocs(w->lb_classes()->RowText(r).toStdString());
        EXPECT_EQ(w->lb_classes()->IsChecked(r), documented) << r;
        ticked += documented;
    }
    EXPECT_EQ(ticked, project.CountClasses(true));
}

TEST_F(ListsTest, SpecificCommandsAndContextMenuActOnTheCurrentPage) {
    auto* w = LoadedWindow();
    // Page 2 is Modules, so this context command ticks only the module list and leaves the classes
    // untouched.
    w->ItemsTabPanel()->setCurrentIndex(2);  // Modules
    w->cm_items_Action("Check All");
    EXPECT_THAT(Rows(w->lb_modules()), ElementsAre("Util*"));
    EXPECT_THAT(Rows(w->lb_classes()), ElementsAre("Plain", "Doc", "Other"));
    w->ItemsTabPanel()->setCurrentIndex(0);
    w->SpecificCheckAll();
    w->cm_items_Action("Check Documented");
    EXPECT_THAT(Rows(w->lb_classes()), ElementsAre("Plain", "Doc*", "Other"));
    w->SpecificCheckNone();
    EXPECT_THAT(Rows(w->lb_classes()), ElementsAre("Plain", "Doc", "Other"));
    EXPECT_THAT(Rows(w->lb_modules()), ElementsAre("Util*"));
    w->SetDirty(false);
    // An unknown command name changes nothing and leaves the document clean.
    w->cm_items_Action("Something else");
    EXPECT_FALSE(w->IsDirty());
}

// Even with no project loaded, check commands count as changes.
TEST_F(ListsTest, CommandsOnEmptyListsStillMarkTheDocumentChanged) {
    auto* w = NewWindow();
    w->cm_items_Action("Check None");
    EXPECT_TRUE(w->IsDirty());
    w->SetDirty(false);
    w->AllCheckNone();
    EXPECT_TRUE(w->IsDirty());
}

TEST_F(ListsTest, SpecificSubmenuFollowsThePageAndIsEnabledOnlyWithRows) {
    auto* w = LoadedWindow();
    // The submenu's caption follows the current page, starting with "Classes".
    QAction* specific = velmora::menus::OptionsSpecific();
    ASSERT_NE(specific, nullptr);
    EXPECT_EQ(specific->text(), "Classes");
    const char* captions[] = {"Classes", "Interfaces", "Modules", "Windows", "Menus"};
    const bool hasRows[] = {true, false, true, false, false};
    for (int page = 0; page < 5; ++page) {
        w->ItemsTabPanel()->setCurrentIndex(page);
        EXPECT_EQ(specific->text(), captions[page]);
        // The submenu and its items are disabled by hand first, so the test sees
        // HandleEnableMenuItems set them again from the page's row count.
        specific->setEnabled(false);
        for (QAction* item : specific->menu()->actions()) item->setEnabled(false);
        w->HandleEnableMenuItems();
        EXPECT_EQ(specific->isEnabled(), hasRows[page]) << captions[page];
        for (QAction* item : specific->menu()->actions()) EXPECT_EQ(item->isEnabled(), hasRows[page]);
        // The general option commands stay enabled on every page, with rows or without.
        EXPECT_TRUE(velmora::menus::OptionsAll()->isEnabled());
        EXPECT_TRUE(velmora::menus::OptionsSelectRBProjectXMLFile()->isEnabled());
        EXPECT_TRUE(velmora::menus::OptionsReloadRBProjectXMLFile()->isEnabled());
    }
    EXPECT_FALSE(w->IsDirty());  // page changes do not count as changes
}

TEST_F(ListsTest, UserChangesMarkTheDocumentChanged) {
    auto* w = LoadedWindow();
    auto expectDirty = [w](const char* what) {
        EXPECT_TRUE(w->IsDirty()) << what;
        w->SetDirty(false);
    };
    // Setting the check state directly is what a click on the box does, and it must mark the
    // document changed.
    w->lb_classes()->item(1)->setCheckState(Qt::Checked);  // as a click on the check box does
    expectDirty("item tick");
    w->lb_includes()->topLevelItem(4)->setCheckState(0, Qt::Unchecked);
    expectDirty("include tick");
    w->cb_ignore_nodocs()->click();
    expectDirty("ignore option");
    // Emitting the reorder signal stands for a finished drag, which also counts as a change.
    emit w->lb_classes()->dragReorderRows();
    expectDirty("drag");
}

}  // namespace
