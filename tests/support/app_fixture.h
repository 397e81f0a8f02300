// A fixture for GUI tests of the application: a scripted modal UI, a fresh
// application folder (with its Templates folder) in a temporary directory,
// the file types and one App object. Windows left open go with the App.
#pragma once

#include "app/App.h"
#include "app/FileTypes.h"
#include "app/tolv_DocWindow.h"
#include "mainwindow/win_main.h"
#include "support/scripted_ui.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace velmora::testing {

class AppFixture : public ::testing::Test {
protected:
    void SetUp() override {
        QStandardPaths::setTestModeEnabled(true);
        ASSERT_TRUE(dir.isValid());
        SetApplicationFolder(dir.path());
        FileTypes::Initialize();
        app = std::make_unique<App>();
    }

    void TearDown() override {
        app.reset();
        FlushDeletes();
        SetApplicationFolder(QString());
    }

    // Runs the application's Open event (start-up done).
    void StartUp() { app->Open(); }

    // Deletes the windows that closed (they go once control is back in the event loop).
    static void FlushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    QString Path(const QString& name) const { return QDir(dir.path()).filePath(name); }

    QString WriteFile(const QString& name, const std::string& bytes) const {
        const QString path = Path(name);
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly)) return {};
        f.write(bytes.data(), static_cast<qint64>(bytes.size()));
        return path;
    }

    static std::string ReadFile(const QString& path) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) return {};
        return f.readAll().toStdString();
    }

    // The text of a small project: one class-like module block per name.
    static std::string ClassesProjectXml(const std::vector<std::string>& classNames) {
        std::string xml = "<?xml version=\"1.0\"?>\n<RBProject version=\"2010r2\">\n";
        int id = 100;
        for (const auto& n : classNames)
            xml += "<block type=\"Module\" ID=\"" + std::to_string(id++) + "\"><ObjName>" + n +
                   "</ObjName><ObjContainerID>0</ObjContainerID><IsClass>1</IsClass><IsInterface>0</IsInterface>"
                   "<Superclass></Superclass><Interfaces></Interfaces></block>\n";
        xml += "</RBProject>\n";
        return xml;
    }

    // A small project file (ClassesProjectXml) in UTF-8.
    QString WriteProject(const QString& name, const std::vector<std::string>& classNames) const {
        return WriteFile(name, ClassesProjectXml(classNames));
    }

    win_main* Front() const { return qobject_cast<win_main*>(app->WindowAt(0)); }

    // A new untitled document, in front.
    win_main* NewDocument() {
        app->NewDocument();
        return Front();
    }

    // A list's rows, a ticked row marked with "+".
    static QStringList Rows(const velmora::ItemListBox* list) {
        QStringList rows;
        for (int r = 0; r < list->RowCount(); ++r) rows << list->RowText(r) + (list->IsChecked(r) ? "+" : "");
        return rows;
    }

    ScriptedUi ui;
    QTemporaryDir dir;
    std::unique_ptr<App> app;
};

}  // namespace velmora::testing
