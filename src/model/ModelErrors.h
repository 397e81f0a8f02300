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

// A project file that cannot be read or is not well-formed XML. what() holds
// the description (for malformed XML the parser's description and byte offset).
class ProjectLoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace velmora
