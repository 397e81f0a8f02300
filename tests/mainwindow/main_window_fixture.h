// A main window in a test: an application object with its menu bar, a
// private application folder with a Templates folder, scripted modal answers,
// and small RB XML project files.
#pragma once

#include "app/App.h"
#include "mainwindow/win_main.h"
#include "model/Globals.h"
#include "support/scripted_ui.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>

#include <memory>
#include <string>
#include <vector>

namespace velmora::testing {

// The window with its protected parts opened up for tests.
class TestWindow : public win_main {
public:
    using win_main::BuildHTML;
    using win_main::pc;
    using win_main::rbps;
    using win_main::SetDirty;
    using win_main::UpdatePC;
    using win_main::vars;
};

// Elements of a small project file.
inline std::string ClassBlock(const std::string& name, bool documented = false) {
    std::string note = documented ? "<Note><ItemName>'] " + name +
                                        "</ItemName><ItemSource><NoteLine>t</NoteLine><NoteLine>About " + name +
                                        "</NoteLine></ItemSource></Note>"
                                  : "";
    return "<block type=\"Module\"><ObjName>" + name + "</ObjName><IsClass>1</IsClass>" + note + "</block>";
}
inline std::string ModuleBlock(const std::string& name) {
    return "<block type=\"Module\"><ObjName>" + name + "</ObjName></block>";
}
inline std::string ProjectXml(const std::string& blocks) {
    return "<?xml version=\"1.0\"?>\n<RBProject version=\"2009r5.1\">" + blocks + "</RBProject>";
}

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        InitGlobalDefaults();
        SetApplicationFolder(dir.path());
        ASSERT_TRUE(QDir(dir.path()).mkdir("Templates"));
        app = std::make_unique<App>();
    }
    void TearDown() override {
        app.reset();
        SetApplicationFolder(QString());
    }

    QString Path(const QString& name) const { return QDir(dir.path()).filePath(name); }
    QString TemplatesPath(const QString& name) const { return QDir(Path("Templates")).filePath(name); }

    QString WriteFile(const QString& path, const std::string& content) const {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(content.data(), static_cast<qint64>(content.size()));
        return path;
    }
    QString WriteProject(const std::string& blocks, const QString& name = "project.xml") const {
        return WriteFile(Path(name), ProjectXml(blocks));
    }
    QString WriteTemplate(const QString& name, const std::string& content) const {
        return WriteFile(TemplatesPath(name), content);
    }

    // A new document window (owned by the application object).
    TestWindow* NewWindow() {
        auto* w = new TestWindow();
        return w;
    }

    // "Name" or "Name*" for a ticked row, top to bottom.
    static std::vector<std::string> Rows(const velmora::ItemListBox* list) {
        std::vector<std::string> rows;
        for (int r = 0; r < list->RowCount(); ++r)
            rows.push_back(list->RowText(r).toStdString() + (list->IsChecked(r) ? "*" : ""));
        return rows;
    }

    QTemporaryDir dir;
    ScriptedUi ui;
    std::unique_ptr<App> app;
};

}  // namespace velmora::testing
