#include "mainwindow/ProgressBarSink.h"

#include <QProgressBar>

namespace velmora {

void ProgressBarSink::SetMaximum(int maximum) {
    if (bar_) bar_->setMaximum(maximum);
}

void ProgressBarSink::SetValue(int value) {
    if (bar_) bar_->setValue(value);
}

void ProgressBarSink::SetVisible(bool visible) {
    if (bar_) bar_->setVisible(visible);
}

void ProgressBarSink::Refresh() {
    if (bar_) bar_->repaint();
}

}  // namespace velmora
