// Base of a document-based application: holds back requests that come before
// start-up is done, dispatches handed-over files by type and name, numbers
// untitled documents, answers New, Open, About, Quit and the Window menu, and
// rebuilds the Window menu on every menu-enabling pass.
//
// It also plays the platform's part: the one menu bar, the menu handlers
// registered by item name, and the list of open document windows, front-most
// first.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class MacMenuBar;
class tolv_DocWindow;

class tolv_SerialDocApp : public QObject {
    Q_OBJECT
public:
    tolv_SerialDocApp();
    ~tolv_SerialDocApp() override;

    // ---- platform events ----
    // The application has started: Window menu, FinishOpen, then the
    // requests that came early (the new document first, then the files in
    // order of arrival).
    virtual void Open();
    virtual void NewDocument();
    // A file handed to the application (command line, File > Open).
    virtual void OpenDocument(const QString& file);
    // The menu-enabling pass: automatic enabling, this class's items and the
    // Window menu, EnableMenuItems of the subclass, then the front window's.
    virtual void HandleEnableMenuItems();

    // ---- menu handlers ----
    virtual bool AppleAbout();
    virtual bool FileNew();
    virtual bool FileOpen();
    // Closes the windows front-most first; true when one refused (the quit stops).
    virtual bool FileQuit();
    virtual bool WindowWindowItem(int index);

    // Set by a document window that refuses to close; cleared by the quit sequence.
    bool quitCancelled = false;

    // ---- the platform's side ----
    MacMenuBar* MenuBar() const { return menuBar_.get(); }
    using MenuHandler = std::function<bool(int index)>;
    void AddMenuHandler(const QString& itemName, MenuHandler handler);
    bool HasMenuHandler(const QString& itemName) const;
    // Runs an item's command: the front window's handler first, then the
    // application's. Answers whether a handler consumed it. After Quit answers
    // false the application ends.
    bool DoMenuCommand(const QString& itemName, int index = 0);
    // Runs the menu-enabling pass soon (once, however often asked).
    void RequestMenuUpdate();

    // The open document windows, front-most first (0).
    int WindowCount() const;
    tolv_DocWindow* WindowAt(int position) const;
    // Shows a window and brings it to the front.
    void ShowWindow(tolv_DocWindow* window);
    // Called by the windows.
    void WindowOpened(tolv_DocWindow* window);
    void WindowActivated(tolv_DocWindow* window);
    void WindowClosed(tolv_DocWindow* window);
    void WindowGone(tolv_DocWindow* window);

    bool IsStartupDone() const { return doneStartup; }
    std::int32_t UntitledCount() const { return untitledCount; }
    // Whether something asked the application to end, and with which status.
    bool QuitRequested() const { return quitRequested_; }
    int QuitStatus() const { return quitStatus_; }

    // A handed-over file is a document by its type or its ".velmora" ending,
    // a project file by its type or its lower-cased ".xml" ending.
    static bool IsDocumentFile(const QString& fileName, const std::string& fileType);
    static bool IsProjectFile(const QString& fileName, const std::string& fileType);

protected:
    // Events raised to the subclass.
    virtual void EnableMenuItems() {}
    virtual void FinishOpen() {}

    // A new untitled document; with a file, that file becomes its project.
    virtual void CreateNewDocument(const QString& projectFile);
    // The front-most main document window whose file has that absolute path.
    tolv_DocWindow* WindowHasFile(const QString& file) const;
    // Ends the event loop with that status (when one runs).
    virtual void PlatformQuit(int status);
    void RegisterMenuHandlers();

    QStringList delayedOpens;
    bool doneStartup = false;
    QString templates;
    std::int32_t untitledCount = 0;
    bool usesWindowMenu = false;
    bool wantsNewDocument = false;

private:
    void RebuildWindowMenu();
    void AutoEnableItems();
    void DispatchPlatformEditCommand(const QString& itemName);

    std::unique_ptr<MacMenuBar> menuBar_;
    std::map<QString, MenuHandler> handlers_;
    std::vector<QPointer<tolv_DocWindow>> windows_;  // front-most first
    bool menuUpdatePending_ = false;
    bool quitRequested_ = false;
    int quitStatus_ = 0;
};
