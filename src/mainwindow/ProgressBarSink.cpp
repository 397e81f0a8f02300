#include "mainwindow/ProgressBarSink.h"

#include <QProgressBar>

namespace velmora {

void ProgressBarSink::SetMaximum(int maximum) {
    if (!bar_) return;
    bar_->setMaximum(maximum);
    stale_ = true;
}

void ProgressBarSink::SetValue(int value) { value_ = value; }

void ProgressBarSink::SetVisible(bool visible) {
    if (!bar_) return;
    bar_->setVisible(visible);
    stale_ = true;
}

void ProgressBarSink::Refresh() {
    if (!bar_) return;
    const auto now = std::chrono::steady_clock::now();
    if (!stale_) {
        if (value_ == bar_->value()) return;
        if (value_ < bar_->maximum() && now - lastDrawn_ < minInterval_) return;
    }
    // The bar repaints itself at once when its new value changes what it shows.
    bar_->setValue(value_);
    if (stale_) bar_->repaint();
    stale_ = false;
    lastDrawn_ = now;
}

}  // namespace velmora
