// Base class of document windows: the document's file, its unsaved-changes
// state and its title; safe save, save as, the question before closing a
// changed document, and loading a document file into the subclass. It never
// looks inside the document: the subclass turns itself into text
// (CreateFileContents) and rebuilds itself from text (BuildFromFileContents).
#pragma once

#include <QMainWindow>
#include <QString>

#include <functional>
#include <map>
#include <string>

class tolv_DocWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit tolv_DocWindow(QWidget* parent = nullptr);
    ~tolv_DocWindow() override;

    // ---- platform events ----
    // Whether the window must stay open (the argument, whether the
    // application is quitting, is not used).
    virtual bool CancelClose(bool appQuitting);
    // The menu-enabling pass while this window is in front: the File items,
    // then EnableMenuItems of the subclass.
    virtual void HandleEnableMenuItems();
    // The window has been built: marks the document clean, then Open of the subclass.
    virtual void HandleOpen();

    // ---- menu handlers (registered by the subclass under "FileClose", "FileSave", "FileSaveAs") ----
    virtual bool FileClose();
    virtual bool FileSave();
    virtual bool FileSaveAs();

    // Absolute path of the document's file; "" while the document is untitled.
    virtual QString GetFilePath() const;
    // Reads a document file and hands its text to BuildFromFileContents; then
    // takes the title from the file's name, marks the document clean and
    // adopts the file (unless the subclass closed the window meanwhile).
    virtual void LoadFromFile(const QString& file);
    // The document title; one ".velmora" ending is cut.
    virtual void SetTitle(const QString& title);

    // ---- menu handlers by item name ----
    using MenuHandler = std::function<bool()>;
    void AddMenuHandler(const QString& itemName, MenuHandler handler);
    bool HasMenuHandler(const QString& itemName) const;
    // Runs the handler registered under the name; false when there is none.
    bool HandleMenuCommand(const QString& itemName);

    bool IsDirty() const { return dirty; }
    const QString& TrueTitle() const { return trueTitle; }
    // The title as the window shows it: the true title, with " *" while changed.
    QString ShownTitle() const;
    // True once the window has closed (it is deleted soon after).
    bool IsClosed() const { return closed_; }

protected:
    // Events raised to the subclass.
    virtual void EnableMenuItems() {}
    virtual void Open() {}

    // Hooks of the subclass: the whole document text, and rebuilding from it.
    virtual void BuildFromFileContents(const std::string& text);
    virtual std::string CreateFileContents();

    // True when the close is refused (after the save question).
    virtual bool DoCancelClose();
    // Writes the document to the file safely; true on success.
    virtual bool DoSave(const QString& file);
    // 0 saved, 1 dialog cancelled, 2 the save failed.
    virtual int DoSaveAs();
    // The save dialog; "" when cancelled.
    virtual QString GetFileToSave();
    virtual void SetDirty(bool value);
    virtual void SetF(const QString& file);
    virtual void UpdateTitle();

    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

    bool dirty = false;
    QString myF;        // the document's file; empty while untitled
    QString trueTitle;  // without ".velmora" and without the unsaved mark

private:
    // "Problem saving file." with the file and the reason of the last failed save.
    void ShowSaveFailure() const;

    bool closed_ = false;
    QString failedSaveFile_;       // the file of the last failed save
    std::string failedSaveReason_;  // and why it failed
    std::map<QString, MenuHandler> handlers_;
};
