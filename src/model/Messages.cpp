#include "model/Messages.h"

#include <cstdio>

namespace velmora {

namespace {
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

ScopedMessageSink::ScopedMessageSink(MessageSink* sink) : previous_(g_sink) { g_sink = sink; }

ScopedMessageSink::~ScopedMessageSink() { g_sink = previous_; }

}  // namespace velmora
