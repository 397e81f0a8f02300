// One parsed template, made for one generation of output.
//
//   TemplateProcessor tp(std::filesystem::path("Templates/Standard.html"));
//   if (!tp.IsTemplateValid()) { /* "Problem parsing template." and tp.GetFailure() */ }
//   std::string html = tp.BuildOutputFromRBProject(project, vars, parts, prefs);
//
// A file template is read whole, byte for byte, in the constructor; a change
// to the file takes effect with the next processor. Rendering reads the
// project, the variables, the selection and the "includeTemplateComments"
// preference, changes none of them and keeps nothing between calls.
#pragma once

#include "template/TemplateNode.h"

#include <filesystem>
#include <memory>
#include <string>

class TemplateProcessor {
public:
    // Parses template text.
    explicit TemplateProcessor(const std::string& text);
    explicit TemplateProcessor(const char* text);
    // Reads the template file and parses it. A missing file, a folder, a
    // pipe, a device or a file that cannot be read leaves the processor invalid and unread
    // (IsTemplateRead false), with the reason in GetFailure.
    explicit TemplateProcessor(const std::filesystem::path& file);

    TemplateProcessor(TemplateProcessor&&) noexcept = default;
    TemplateProcessor& operator=(TemplateProcessor&&) noexcept = default;
    ~TemplateProcessor();

    // True when a text was parsed without a fault.
    bool IsTemplateValid() const { return templateOK; }
    // True when there was a text to parse (false only for an unreadable file).
    bool IsTemplateRead() const { return rootNode != nullptr; }
    // Why the template is not valid; "" when it is. For a file that could not
    // be read, the reason ("No such file or directory"); for a text, where its
    // first fault stands and what it is ("line 3, column 5: <!--VELM:IF:NOTE-->
    // without <!--VELM:ENDIF:NOTE-->").
    const std::string& GetFailure() const { return failure; }

    // The output of the template for a loaded project, the user variables and
    // the selection; prefs may be null (no template comments). An invalid
    // processor answers the empty text.
    std::string BuildOutputFromRBProject(const rbProject& project, const velmora::UserVariables& vars,
                                         const PartsControl& parts, const velmora::PreferenceReader* prefs) const;

    // The parsed tree, or nullptr when nothing was read.
    const TemplateNode* GetRootNode() const { return rootNode.get(); }

protected:
    void ParseText(std::string_view text);

    std::unique_ptr<TemplateNode> rootNode;
    bool templateOK = false;
    std::string failure;
};
