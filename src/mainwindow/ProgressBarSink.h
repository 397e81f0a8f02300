// A progress bar widget driven by the project reader.
#pragma once

#include "model/Messages.h"

class QProgressBar;

namespace velmora {

class ProgressBarSink : public ProgressSink {
public:
    explicit ProgressBarSink(QProgressBar* bar) : bar_(bar) {}
    void SetMaximum(int maximum) override;
    void SetValue(int value) override;
    void SetVisible(bool visible) override;
    void Refresh() override;

private:
    QProgressBar* bar_;
};

}  // namespace velmora
