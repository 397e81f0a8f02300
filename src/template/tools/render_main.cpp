// velmora-render: renders a template over a whole project from the command
// line, for the end-to-end tests and the benchmarks. Not part of the
// application.
//
//   velmora-render [--marker TEXT] [--ignore-undocumented] [--template-comments]
//                  [--var NAME=VALUE]... PROJECT TEMPLATE
//
// Every element of the project is ticked in the model's order and every member
// kind and scope is included; note and comment lines end in "<BR>". The output
// goes to standard output byte for byte; every message the model or the engine
// would show goes to standard error, one per line.
//
// Exit status: 0 rendered; 1 the template is not valid ("Problem parsing
// template." and, on the next line, the file, the place of the first fault
// and what it is); 2 a file is missing or unreadable, the project is not
// well-formed XML, has no RBProject root element or is not readable in its
// declared encoding, the arguments are wrong, or the output cannot be written.
#include "model/Globals.h"
#include "model/Messages.h"
#include "model/ModelErrors.h"
#include "model/PartsControl.h"
#include "model/rbProject.h"
#include "plist/PreferenceReader.h"
#include "template/TemplateProcessor.h"
#include "template/UserVariables.h"
#include "template/tools/SelectEverything.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

constexpr int kRendered = 0;
constexpr int kInvalidTemplate = 1;
constexpr int kCannotRun = 2;

const char* const kUsage =
    "usage: velmora-render [--marker TEXT] [--ignore-undocumented] [--template-comments]\n"
    "                      [--var NAME=VALUE]... PROJECT TEMPLATE\n";

struct Options {
    std::string marker;  // empty: the default marker
    bool ignoreUndocumented = false;
    bool templateComments = false;
    std::vector<std::pair<std::string, std::string>> vars;
    std::string project;
    std::string templatePath;
};

// Writes each message on a line of its own to standard error.
class StderrMessages : public velmora::MessageSink {
public:
    void ShowMessage(const std::string& text) override {
        std::fwrite(text.data(), 1, text.size(), stderr);
        std::fputc('\n', stderr);
        std::fflush(stderr);
    }
};

// The one preference the engine reads, fixed by the command line.
class FixedPreferences : public velmora::PreferenceReader {
public:
    explicit FixedPreferences(bool templateComments) : templateComments_(templateComments) {}
    bool GetBooleanPref(const std::string& key) const override {
        return templateComments_ && key == velmora::kIncludeTemplateCommentsPref;
    }

private:
    bool templateComments_;
};

void Fail(const std::string& message) { std::cerr << "velmora-render: " << message << '\n'; }

// Parses the arguments; prints the reason and answers nothing when they are wrong.
std::optional<Options> ParseArguments(int argc, char** argv) {
    Options options;
    std::vector<std::string> positional;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (optionsEnded || arg.rfind("--", 0) != 0) {
            positional.push_back(arg);
        } else if (arg == "--") {
            optionsEnded = true;
        } else if (arg == "--ignore-undocumented") {
            options.ignoreUndocumented = true;
        } else if (arg == "--template-comments") {
            options.templateComments = true;
        } else if (arg == "--marker" || arg == "--var") {
            if (i + 1 >= argc) {
                Fail(arg + " needs a value");
                return std::nullopt;
            }
            const std::string value = argv[++i];
            if (arg == "--marker") {
                options.marker = value;
                continue;
            }
            const auto eq = value.find('=');
            if (eq == std::string::npos) {
                Fail("--var takes NAME=VALUE, not \"" + value + "\"");
                return std::nullopt;
            }
            options.vars.emplace_back(value.substr(0, eq), value.substr(eq + 1));
        } else {
            Fail("unknown option " + arg);
            return std::nullopt;
        }
    }
    if (positional.size() != 2) {
        Fail(positional.size() < 2 ? "a project file and a template file are needed" : "too many arguments");
        return std::nullopt;
    }
    options.project = positional[0];
    options.templatePath = positional[1];
    return options;
}

// True when the path names a readable regular file; says why not otherwise.
bool IsReadableFile(const std::string& path, const char* what) {
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (ec || !std::filesystem::exists(status)) {
        Fail(std::string(what) + " not found: " + path);
        return false;
    }
    if (std::filesystem::is_directory(status)) {
        Fail(std::string(what) + " is a folder: " + path);
        return false;
    }
    // A pipe or a device would hold the renderer.
    if (!std::filesystem::is_regular_file(status)) {
        Fail(std::string(what) + " is not a regular file: " + path);
        return false;
    }
    if (::access(path.c_str(), R_OK) != 0) {
        Fail(std::string(what) + " cannot be read: " + path);
        return false;
    }
    return true;
}

int Run(const Options& options) {
    if (!IsReadableFile(options.project, "project file") || !IsReadableFile(options.templatePath, "template file"))
        return kCannotRun;

    std::unique_ptr<rbProject> project;
    try {
        project = std::make_unique<rbProject>(options.project, options.marker, nullptr);
    } catch (const velmora::ProjectLoadError& e) {
        Fail("cannot load project file " + options.project + ": " + e.what());
        return kCannotRun;
    }
    if (!project->HasProjectRoot()) return kCannotRun;  // the model has said which file and why

    TemplateProcessor processor(std::filesystem::path(options.templatePath));
    if (!processor.IsTemplateValid()) {
        velmora::MsgBoxFailure("Problem parsing template.", options.templatePath, processor.GetFailure());
        return kInvalidTemplate;
    }

    PartsControl parts;
    velmora::SelectEverything(*project, parts, options.ignoreUndocumented);
    velmora::UserVariables vars;
    for (const auto& [name, value] : options.vars) vars.Set(name, value);
    const FixedPreferences prefs(options.templateComments);

    const std::string output = processor.BuildOutputFromRBProject(*project, vars, parts, &prefs);
    if (std::fwrite(output.data(), 1, output.size(), stdout) != output.size() || std::fflush(stdout) != 0) {
        Fail("cannot write the output");
        return kCannotRun;
    }
    return kRendered;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
        std::cout << kUsage;
        return kRendered;
    }
    const auto options = ParseArguments(argc, argv);
    if (!options) {
        std::cerr << kUsage;
        return kCannotRun;
    }
    velmora::InitGlobalDefaults();
    StderrMessages messages;
    velmora::ScopedMessageSink installed(&messages);
    try {
        return Run(*options);
    } catch (const std::exception& e) {
        Fail(e.what());
        return kCannotRun;
    }
}
