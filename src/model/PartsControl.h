// The selection snapshot of one document window: the ordered, ticked rows of
// each element kind, the wanted member kinds and access scopes, the
// ignore-undocumented switch and the line ends of notes and comment lines.
#pragma once

#include "model/RowSource.h"

#include <cstdint>
#include <string>
#include <vector>

// One row of an item list: an element name and its tick.
class PartStatus {
public:
    PartStatus(std::string name, bool checked) : checked_(checked), name_(std::move(name)) {}
    const std::string& GetName() const { return name_; }
    bool IsChecked() const { return checked_; }

protected:
    bool checked_;
    std::string name_;
};

class PartsControl {
public:
    virtual ~PartsControl() = default;

    // Row counts: all rows, or with true only the ticked ones.
    virtual int CountClasses(bool checkedOnly) const { return Count(classes_, checkedOnly); }
    virtual int CountInterfaces(bool checkedOnly) const { return Count(interfaces_, checkedOnly); }
    virtual int CountMenus(bool checkedOnly) const { return Count(menus_, checkedOnly); }
    virtual int CountModules(bool checkedOnly) const { return Count(modules_, checkedOnly); }
    virtual int CountWindows(bool checkedOnly) const { return Count(windows_, checkedOnly); }

    // Name and tick of the row at a 1-based position; "" and false outside the rows.
    virtual std::string GetClassName(int pos) const { return Name(classes_, pos); }
    virtual std::string GetInterfaceName(int pos) const { return Name(interfaces_, pos); }
    virtual std::string GetMenuName(int pos) const { return Name(menus_, pos); }
    virtual std::string GetModuleName(int pos) const { return Name(modules_, pos); }
    virtual std::string GetWindowName(int pos) const { return Name(windows_, pos); }
    virtual bool IsClassChecked(int pos) const { return Checked(classes_, pos); }
    virtual bool IsInterfaceChecked(int pos) const { return Checked(interfaces_, pos); }
    virtual bool IsMenuChecked(int pos) const { return Checked(menus_, pos); }
    virtual bool IsModuleChecked(int pos) const { return Checked(modules_, pos); }
    virtual bool IsWindowChecked(int pos) const { return Checked(windows_, pos); }

    // Replace one kind's rows with the rows of a list (column 0 text and tick).
    virtual void ProcessClasses(const velmora::RowSource& list) { Fill(classes_, list); }
    virtual void ProcessInterfaces(const velmora::RowSource& list) { Fill(interfaces_, list); }
    virtual void ProcessMenus(const velmora::RowSource& list) { Fill(menus_, list); }
    virtual void ProcessModules(const velmora::RowSource& list) { Fill(modules_, list); }
    virtual void ProcessWindows(const velmora::RowSource& list) { Fill(windows_, list); }

    // Replace the six include fields from the include list (kind, scope, hint columns).
    virtual void ProcessIncludes(const velmora::RowSource& list);

    virtual void SetCommentLineEnd(const std::string& s) { commentLineEnd_ = s; }
    virtual void SetNoteLineEnd(const std::string& s) { noteLineEnd_ = s; }
    virtual const std::string& GetCommentLineEnd() const { return commentLineEnd_; }
    virtual const std::string& GetNoteLineEnd() const { return noteLineEnd_; }
    virtual void SetIgnoreNoDocs(bool b) { ignoreNoDocs_ = b; }
    virtual bool DoesIgnoreNoDocs() const { return ignoreNoDocs_; }

    // -1: any scope included; 0 public, 1 protected, 2 private; anything else false.
    virtual bool WantsConstants(int scope) const { return Wants(doConstants_, scope); }
    virtual bool WantsMethods(int scope) const { return Wants(doMethods_, scope); }
    virtual bool WantsProperties(int scope) const { return Wants(doProperties_, scope); }
    virtual bool WantsEvents() const { return doEvents_; }
    virtual bool WantsMenuHandlers() const { return doMenuHandlers_; }
    virtual bool WantsNewEvents() const { return doNewEvents_; }

protected:
    static int Count(const std::vector<PartStatus>& rows, bool checkedOnly);
    static std::string Name(const std::vector<PartStatus>& rows, int pos);
    static bool Checked(const std::vector<PartStatus>& rows, int pos);
    static void Fill(std::vector<PartStatus>& rows, const velmora::RowSource& list);
    static bool Wants(std::int32_t bits, int scope);

    std::vector<PartStatus> classes_;
    std::string commentLineEnd_;
    std::int32_t doConstants_ = 0;
    bool doEvents_ = false;
    bool doMenuHandlers_ = false;
    std::int32_t doMethods_ = 0;
    bool doNewEvents_ = false;
    std::int32_t doProperties_ = 0;
    bool ignoreNoDocs_ = false;
    std::vector<PartStatus> interfaces_;
    std::vector<PartStatus> menus_;
    std::vector<PartStatus> modules_;
    std::string noteLineEnd_;
    std::vector<PartStatus> windows_;
};
