/*
 * Sends every modal interaction (messages, button dialogs, file choosers, modal dialogs, beeps and
 * opening a URL) through one installable ModalUi. Ui() returns the installed one, or else a
 * refusing implementation that prints to stderr and never blocks. ScopedModalUi installs an
 * implementation for its lifetime, restores the previous one afterwards, and sends the core's
 * messages to it while it is installed. QtModalUi shows everything with Qt widgets. On X11 and
 * Wayland with xdg-open available, its OpenUrl uses StartOpener, which forks to learn whether the
 * opener succeeded and answers through a callback run from the event loop.
 */
#include "app/ModalUi.h"

#include "app/FileTypes.h"
#include "model/Messages.h"

#include <QApplication>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QStandardPaths>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QSocketNotifier>
#include <QUrl>

#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

namespace velmora {

namespace {
// How long the desktop's opener may take to say that no program took the
// file; one still running then is taken to be showing it.
constexpr int kOpenerWaitMs = 30000;
}  // namespace

// None, and any value outside the enumeration, gives an empty caption.
std::string MessageDialogSpec::CaptionOf(DialogButton button) const {
    switch (button) {
        case DialogButton::Action: return actionCaption;
        case DialogButton::Cancel: return cancelCaption;
        case DialogButton::Alternate: return alternateCaption;
        case DialogButton::None: break;
    }
    return {};
}

namespace {

// Used while nothing is installed: shows nothing, refuses everything, never blocks.
class RefusingModalUi : public ModalUi {
public:
    void ShowMessage(const std::string& text) override {
        std::fprintf(stderr, "%s\n", text.c_str());
    }
    DialogButton ShowMessageDialog(const MessageDialogSpec& spec) override {
        std::fprintf(stderr, "%s\n", spec.message.c_str());
        // Behaves as if the dialog were dismissed: Cancel when the spec shows one, otherwise None.
        return spec.cancelVisible ? DialogButton::Cancel : DialogButton::None;
    }
    QString ChooseOpenFile(const FileDialogSpec&) override { return {}; }
    QString ChooseSaveFile(const FileDialogSpec&) override { return {}; }
    void RunModal(QDialog&) override {}
    void Beep() override {}
    // Answering false makes OpenWithDefaultApplication call its refusal callback at once.
    bool OpenUrl(const QUrl&, std::function<void()>) override { return false; }
};

RefusingModalUi g_refusing;
ModalUi* g_ui = nullptr;

// Shows the core's messages through the installed seam.
class UiMessageSink : public MessageSink {
public:
    void ShowMessage(const std::string& text) override { Ui().ShowMessage(text); }
};

}  // namespace

ModalUi& Ui() { return g_ui ? *g_ui : g_refusing; }

struct ScopedModalUi::Impl {
    // sink is declared before messages, so it is built first and destroyed after it; messages
    // needs sink to stay alive for its whole life.
    explicit Impl(ModalUi* ui) : previous(g_ui), messages(&sink) { g_ui = ui; }
    // Restores whatever was installed before, so nested scopes have to end in the reverse of the
    // order they began.
    ~Impl() { g_ui = previous; }
    ModalUi* previous;
    UiMessageSink sink;
    ScopedMessageSink messages;
};

ScopedModalUi::ScopedModalUi(ModalUi* ui) : impl_(new Impl(ui)) {}
ScopedModalUi::~ScopedModalUi() { delete impl_; }

void RunModalDialog(QDialog& dialog) { Ui().RunModal(dialog); }
void Beep() { Ui().Beep(); }
void OpenWithDefaultApplication(const QString& path, const std::function<void()>& refused) {
    // The refusal callback runs either now, when the implementation cannot start the opener, or
    // later from the implementation itself.
    if (!Ui().OpenUrl(QUrl::fromLocalFile(path), refused)) refused();
}

void StartOpener(const std::string& opener, const std::string& target, int maxWaitMs,
                 std::function<void(bool opened)> done) {
    // A go-between process starts the opener, waits for it and writes its
    // answer into a pipe that the event loop watches. An opener still running
    // after the wait is no child of ours: it is left to run, and nothing is
    // left for this process to reap. Only calls that are safe after fork are
    // made in the two children.
    char* const argv[] = {const_cast<char*>(opener.c_str()), const_cast<char*>(target.c_str()), nullptr};
    int answerPipe[2];
    // O_CLOEXEC keeps both pipe ends out of the exec'd opener; the go-between never execs, so it
    // keeps its write end.
    if (::pipe2(answerPipe, O_CLOEXEC) != 0) {
        // The failure is queued rather than called directly, so done always runs from the event
        // loop, as it does on the success path.
        QMetaObject::invokeMethod(qApp, [done] { done(false); }, Qt::QueuedConnection);
        return;
    }
    const pid_t between = ::fork();
    if (between == 0) {
        ::close(answerPipe[0]);
        // The opener's standard streams go to /dev/null and so never reach the application's
        // terminal.
        const int null = ::open("/dev/null", O_RDWR);
        if (null >= 0) {
            ::dup2(null, STDIN_FILENO);
            ::dup2(null, STDOUT_FILENO);
            ::dup2(null, STDERR_FILENO);
        }
        char answer = '0';
        // The grandchild runs the opener; if execv fails, exit code 127 counts as a failure below.
        const pid_t child = ::fork();
        if (child == 0) {
            ::execv(argv[0], argv);
            ::_exit(127);
        }
        const struct timespec step {0, 20 * 1000 * 1000};
        // If this fork failed, child is negative, the loop never runs, and the answer stays '0'.
        for (int waited = 0; child > 0; waited += 20) {
            int status = 0;
            const pid_t ended = ::waitpid(child, &status, WNOHANG);
            if (ended == child) {
                // Only a normal exit with status 0 counts as opened; a signal or a non-zero exit
                // gives '0'.
                if (WIFEXITED(status) && WEXITSTATUS(status) == 0) answer = '1';
                break;
            }
            // A waitpid error leaves the answer at '0'.
            if (ended < 0) break;
            // Polling every 20 ms with maxWaitMs 30000 gives 1500 polls; an opener still running
            // after that is taken to be showing the file.
            if (waited >= maxWaitMs) {
                answer = '1';
                break;
            }
            ::nanosleep(&step, nullptr);
        }
        // Retries only while the write is interrupted by a signal; any other error gives up and
        // the parent reads EOF.
        while (::write(answerPipe[1], &answer, 1) < 0 && errno == EINTR) {
        }
        ::_exit(0);
    }
    ::close(answerPipe[1]);
    // The go-between could not be started: the read end is closed and the failure is reported
    // through the queue.
    if (between < 0) {
        ::close(answerPipe[0]);
        QMetaObject::invokeMethod(qApp, [done] { done(false); }, Qt::QueuedConnection);
        return;
    }
    auto* notifier = new QSocketNotifier(answerPipe[0], QSocketNotifier::Read, qApp);
    const int fd = answerPipe[0];
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [notifier, fd, between, done] {
        // Disabled first so the notifier cannot fire again before its deferred deletion.
        notifier->setEnabled(false);
        char answer = '0';
        ssize_t got;
        // A go-between that ended without writing gives EOF, so got is 0 and done receives false.
        while ((got = ::read(fd, &answer, 1)) < 0 && errno == EINTR) {
        }
        ::close(fd);
        int status = 0;
        // Reaps the go-between, blocking; it exits right after writing its answer.
        while (::waitpid(between, &status, 0) < 0 && errno == EINTR) {
        }
        notifier->deleteLater();
        done(got == 1 && answer == '1');
    });
}

// ---- Qt implementation ----

namespace {
// May be null; the dialogs then open without a parent window.
QWidget* DialogParent() { return QApplication::activeWindow(); }
}  // namespace

void QtModalUi::ShowMessage(const std::string& text) {
    QMessageBox box(QMessageBox::NoIcon, QCoreApplication::applicationName(), QString::fromStdString(text),
                    QMessageBox::Ok, DialogParent());
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

DialogButton QtModalUi::ShowMessageDialog(const MessageDialogSpec& spec) {
    QMessageBox box(DialogParent());
    box.setWindowTitle(QCoreApplication::applicationName());
    box.setWindowModality(Qt::ApplicationModal);
    switch (spec.icon) {  // note, caution, stop, question
        case 0: box.setIcon(QMessageBox::Information); break;
        case 1: box.setIcon(QMessageBox::Warning); break;
        case 2: box.setIcon(QMessageBox::Critical); break;
        case 3: box.setIcon(QMessageBox::Question); break;
        default: box.setIcon(QMessageBox::NoIcon); break;
    }
    box.setText(QString::fromStdString(spec.message));
    box.setInformativeText(QString::fromStdString(spec.explanation));
    // An empty caption falls back to "OK", and this button is always present.
    auto* action = box.addButton(QString::fromStdString(spec.actionCaption.empty() ? "OK" : spec.actionCaption),
                                 QMessageBox::AcceptRole);
    QPushButton* cancel = nullptr;
    QPushButton* alternate = nullptr;
    if (spec.alternateVisible)
        alternate = box.addButton(QString::fromStdString(spec.alternateCaption), QMessageBox::DestructiveRole);
    if (spec.cancelVisible) {
        cancel = box.addButton(QString::fromStdString(spec.cancelCaption.empty() ? "Cancel" : spec.cancelCaption),
                               QMessageBox::RejectRole);
        // Escape then selects Cancel.
        box.setEscapeButton(cancel);
    }
    switch (spec.defaultButton) {
        case DialogButton::Cancel: if (cancel) box.setDefaultButton(cancel); break;
        case DialogButton::Alternate: if (alternate) box.setDefaultButton(alternate); break;
        // Action is the default for every other choice, DialogButton::None included.
        default: box.setDefaultButton(action); break;
    }
    box.exec();
    auto* clicked = box.clickedButton();
    if (clicked == action) return DialogButton::Action;
    if (cancel && clicked == cancel) return DialogButton::Cancel;
    if (alternate && clicked == alternate) return DialogButton::Alternate;
    // When no known button was clicked, for example when the box was closed another way, the
    // result matches the refusing implementation: Cancel if one was shown, otherwise None.
    return cancel ? DialogButton::Cancel : DialogButton::None;
}

QString QtModalUi::ChooseOpenFile(const FileDialogSpec& spec) {
    QFileDialog dialog(DialogParent(), QString::fromStdString(spec.title));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter(FileTypes::NameFilter(spec.filter));
    // A cancelled dialog, or one with no selection, gives "".
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().front();
}

QString QtModalUi::ChooseSaveFile(const FileDialogSpec& spec) {
    QFileDialog dialog(DialogParent(), QString::fromStdString(spec.title));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(FileTypes::NameFilter(spec.filter));
    // The suffix is that of the first named type with an extension, for example "xml" for the
    // filter "xml".
    dialog.setDefaultSuffix(FileTypes::DefaultSuffix(spec.filter));
    dialog.selectFile(QString::fromStdString(spec.suggestedName));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().front();
}

void QtModalUi::RunModal(QDialog& dialog) {
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.exec();
}

void QtModalUi::Beep() { QApplication::beep(); }

bool QtModalUi::OpenUrl(const QUrl& url, std::function<void()> refusedLater) {
    // On a desktop, Qt only tells whether the opener could be started; the
    // opener itself tells, once it has looked for a program, whether one took
    // the file.
    const QString platform = QGuiApplication::platformName();
    const QString opener = QStandardPaths::findExecutable("xdg-open");
    // Elsewhere, or without xdg-open, Qt's answer is returned directly and refusedLater is never
    // called.
    if (opener.isEmpty() || (platform != "xcb" && platform != "wayland")) return QDesktopServices::openUrl(url);
    StartOpener(QFile::encodeName(opener).toStdString(), url.toString(QUrl::FullyEncoded).toStdString(),
                kOpenerWaitMs, [refusedLater](bool opened) {
                    if (!opened && refusedLater) refusedLater();
                });
    // True only says the opener process was started; a refusal arrives later through refusedLater.
    return true;
}

}  // namespace velmora
