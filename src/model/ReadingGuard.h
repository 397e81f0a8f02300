// The reading-failure rule: a reading step that meets a missing object shows
// "Failed to parse RB XML Project file. Err Type: NOE(<code>)", keeps what it
// stored so far and returns, so that reading goes on with the next step.
#pragma once

#include "model/Messages.h"
#include "model/ModelErrors.h"

#include <string>
#include <utility>

namespace velmora {

// The message shown for a reading failure with the given code, such as "1.2".
std::string NoeMessage(const std::string& code);

// Runs one guarded reading step. Only NilObjectError is caught; every other
// error passes through.
template <class Step>
void GuardedStep(const char* code, Step&& step) {
    try {
        std::forward<Step>(step)();
    } catch (const NilObjectError&) {
        MsgBox(NoeMessage(code));
    }
}

// Raises NilObjectError when node is null; answers node otherwise.
template <class Node>
Node Require(Node node) {
    if (!node) throw NilObjectError("missing XML node");
    return node;
}

}  // namespace velmora
