// A modal-UI seam for GUI tests: records everything the application shows and
// answers from queues filled by the test. An unanswered question is answered
// "cancel" (and counted), so no test ever blocks.
#pragma once

#include "app/ModalUi.h"

#include <QDialog>
#include <QString>
#include <QUrl>

#include <deque>
#include <ostream>
#include <functional>
#include <string>
#include <vector>

// Readable QStrings in test failure reports.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace velmora::testing {

class ScriptedUi : public ModalUi {
public:
    ScriptedUi() : scope_(this) {}

    // ---- answers, used first in, first out ----
    void AnswerDialog(DialogButton button) { dialogAnswers.push_back(button); }
    void AnswerOpenFile(const QString& path) { openAnswers.push_back(path); }
    void AnswerSaveFile(const QString& path) { saveAnswers.push_back(path); }
    // Runs in place of a modal window's own loop: set fields, press a button.
    void AnswerModal(std::function<void(QDialog&)> handler) { modalAnswers.push_back(std::move(handler)); }

    // ---- what was shown ----
    std::vector<std::string> messages;
    std::vector<MessageDialogSpec> dialogs;
    std::vector<FileDialogSpec> openDialogs;
    std::vector<FileDialogSpec> saveDialogs;
    std::vector<std::string> modalTitles;  // window titles of modal windows run
    std::vector<QUrl> openedUrls;
    int beeps = 0;
    int unanswered = 0;  // questions that found no queued answer

    void ShowMessage(const std::string& text) override {
        messages.push_back(text);
        if (onMessage) onMessage(text);
    }
    DialogButton ShowMessageDialog(const MessageDialogSpec& spec) override {
        dialogs.push_back(spec);
        if (dialogAnswers.empty()) {
            ++unanswered;
            return spec.cancelVisible ? DialogButton::Cancel : DialogButton::None;
        }
        auto b = dialogAnswers.front();
        dialogAnswers.pop_front();
        return b;
    }
    QString ChooseOpenFile(const FileDialogSpec& spec) override {
        openDialogs.push_back(spec);
        return Take(openAnswers);
    }
    QString ChooseSaveFile(const FileDialogSpec& spec) override {
        saveDialogs.push_back(spec);
        return Take(saveAnswers);
    }
    void RunModal(QDialog& dialog) override {
        modalTitles.push_back(dialog.windowTitle().toStdString());
        if (modalAnswers.empty()) {
            ++unanswered;
            return;
        }
        auto handler = std::move(modalAnswers.front());
        modalAnswers.pop_front();
        handler(dialog);
    }
    void Beep() override { ++beeps; }
    bool OpenUrl(const QUrl& url, std::function<void()> refusedLater) override {
        openedUrls.push_back(url);
        if (refusedLater) lateRefusals.push_back(std::move(refusedLater));
        return desktopOpens;
    }

    // Whether the desktop accepts what it is asked to open (false: no browser or file manager).
    bool desktopOpens = true;
    // What each accepted request would do if the desktop refused it later.
    std::vector<std::function<void()>> lateRefusals;

    // Called for every message as it is shown (optional).
    std::function<void(const std::string&)> onMessage;

    std::deque<DialogButton> dialogAnswers;
    std::deque<QString> openAnswers;
    std::deque<QString> saveAnswers;
    std::deque<std::function<void(QDialog&)>> modalAnswers;

private:
    QString Take(std::deque<QString>& q) {
        if (q.empty()) {
            ++unanswered;
            return {};
        }
        QString s = q.front();
        q.pop_front();
        return s;
    }
    ScopedModalUi scope_;
};

}  // namespace velmora::testing
