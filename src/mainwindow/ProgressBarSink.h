// A progress bar widget driven by the project reader.
//
// The bar is redrawn only when what it shows changes, and while its value
// moves at most once per minimum interval: a reader that refreshes after
// every item of a large project would otherwise spend its time drawing.
// The first state shown and the last value are always drawn.
#pragma once

#include "model/Messages.h"

#include <chrono>

class QProgressBar;

namespace velmora {

class ProgressBarSink : public ProgressSink {
public:
    static constexpr std::chrono::milliseconds kMinInterval{50};

    explicit ProgressBarSink(QProgressBar* bar, std::chrono::milliseconds minInterval = kMinInterval)
        : bar_(bar), minInterval_(minInterval) {}
    void SetMaximum(int maximum) override;
    // The value reaches the bar at the next redraw.
    void SetValue(int value) override;
    void SetVisible(bool visible) override;
    void Refresh() override;

private:
    QProgressBar* bar_;
    std::chrono::steady_clock::duration minInterval_;
    std::chrono::steady_clock::time_point lastDrawn_{};
    int value_ = 0;
    bool stale_ = true;  // the range or visibility changed since the last redraw
};

}  // namespace velmora
