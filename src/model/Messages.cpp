/*
 * Routes modal messages through one installed sink, falling back to standard error when none is
 * set. It also builds failure texts. ScopedMessageSink swaps that sink in for a scope.
 */
#include "model/Messages.h"

#include <cstdio>

namespace velmora {

namespace {
// The sink MsgBox uses; null until a ScopedMessageSink installs one.
MessageSink* g_sink = nullptr;
}

void MsgBox(const std::string& text) {
    if (g_sink) {
        g_sink->ShowMessage(text);
        return;
    }
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fputc('\n', stderr);
}

std::string FailureText(const std::string& sentence, const std::string& path,
                        const std::string& reason) {
    std::string detail = path;
    if (!reason.empty()) detail += path.empty() ? reason : ": " + reason;
    return detail.empty() ? sentence : sentence + "\n" + detail;
}

void MsgBoxFailure(const std::string& sentence, const std::string& path, const std::string& reason) {
    MsgBox(FailureText(sentence, path, reason));
}

// Scopes nest: each keeps the sink it replaced, so they must end in reverse order of creation for
// the right sink to come back.
ScopedMessageSink::ScopedMessageSink(MessageSink* sink) : previous_(g_sink) { g_sink = sink; }

ScopedMessageSink::~ScopedMessageSink() { g_sink = previous_; }

}  // namespace velmora
