// Errors raised while a project file is read into the model.
#pragma once

#include <stdexcept>
#include <string>

namespace velmora {

// A missing object met while reading: a step was handed no XML node. Reading
// steps catch it and report it with their own code (see ReadingGuard.h).
class NilObjectError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A project file that cannot be used. what() holds the reason: the system's
// for a file that cannot be opened, the parser's (with the line where it has
// one) or the encoding's for a file that is not a valid XML text.
class ProjectLoadError : public std::runtime_error {
public:
    enum class Kind {
        CannotOpen,  // missing, a folder, a pipe or a device, or not readable
        NotValid,    // not well-formed XML, or text in an encoding not known or not kept to
    };
    ProjectLoadError(Kind kind, const std::string& reason) : std::runtime_error(reason), kind_(kind) {}
    Kind GetKind() const { return kind_; }

private:
    Kind kind_;
};

}  // namespace velmora
