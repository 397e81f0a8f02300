// Seams through which the core shows modal messages and drives progress bars.
// The desktop application installs a sink that opens message boxes; tests
// install one that records every message.
#pragma once

#include <string>
#include <vector>

namespace velmora {

// Receives every modal message the core would show, in order.
class MessageSink {
public:
    virtual ~MessageSink() = default;
    // Shows the message and returns once the user has dismissed it.
    virtual void ShowMessage(const std::string& text) = 0;
};

// Shows a modal message through the installed sink (standard error when none is installed).
void MsgBox(const std::string& text);

// The text of a failure message: the fixed sentence on the first line, then
// on the next the file concerned and why ("/path/x.velmora: No such file or
// directory"). An empty reason leaves the colon out; an empty path gives the
// reason alone; both empty give the sentence alone.
std::string FailureText(const std::string& sentence, const std::string& path,
                        const std::string& reason);

// Shows FailureText(sentence, path, reason) through MsgBox.
void MsgBoxFailure(const std::string& sentence, const std::string& path, const std::string& reason);

// Installs a sink for the lifetime of this object and restores the previous one after.
class ScopedMessageSink {
public:
    explicit ScopedMessageSink(MessageSink* sink);
    ~ScopedMessageSink();
    ScopedMessageSink(const ScopedMessageSink&) = delete;
    ScopedMessageSink& operator=(const ScopedMessageSink&) = delete;

private:
    MessageSink* previous_;
};

// A sink that keeps every message; handy for tests and batch tools.
class RecordingMessageSink : public MessageSink {
public:
    void ShowMessage(const std::string& text) override { messages.push_back(text); }
    std::vector<std::string> messages;
};

// A progress bar as the reader drives it: maximum, value, visibility, redraw.
class ProgressSink {
public:
    virtual ~ProgressSink() = default;
    virtual void SetMaximum(int maximum) = 0;
    virtual void SetValue(int value) = 0;
    virtual void SetVisible(bool visible) = 0;
    virtual void Refresh() = 0;
};

// A progress sink that remembers the last state it was given.
class RecordingProgressSink : public ProgressSink {
public:
    void SetMaximum(int m) override { maximum = m; }
    void SetValue(int v) override { value = v; ++valueUpdates; }
    void SetVisible(bool v) override { visible = v; ++visibilityChanges; }
    void Refresh() override { ++refreshes; }

    int maximum = 0;
    int value = 0;
    bool visible = false;
    int valueUpdates = 0;
    int visibilityChanges = 0;
    int refreshes = 0;
};

}  // namespace velmora
