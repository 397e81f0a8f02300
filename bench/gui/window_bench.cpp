// The main window's Reload command on Qt's offscreen platform, over synthetic
// projects of 1,000 and 10,000 classes: the project file is handed over to
// the application (which opens a window and loads it), every row is ticked
// and each list's order reversed, then Reload runs again and again. Each
// iteration times the whole command (snapshot, load with the progress bar
// shown, lists filled, order and ticks restored); beside it, outside the
// timing, the model load alone of the same file with the same marker.
#include "project_files.h"

#include "app/App.h"
#include "app/FileTypes.h"
#include "mainwindow/RowOrder.h"
#include "mainwindow/win_main.h"
#include "model/rbProject.h"
#include "support/scripted_ui.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QWindow>

#include <chrono>
#include <cstdlib>
#include <memory>

namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// The application with a fresh application folder and every message recorded.
class Desk {
public:
    Desk() {
        QStandardPaths::setTestModeEnabled(true);
        velmora::SetApplicationFolder(dir_.path());
        velmora::FileTypes::Initialize();
        app_ = std::make_unique<App>();
        app_->Open();
    }
    ~Desk() {
        app_.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        velmora::SetApplicationFolder(QString());
    }
    Desk(const Desk&) = delete;
    Desk& operator=(const Desk&) = delete;

    // Hands the project file over, as the desktop does; answers the new window, shown.
    win_main* HandOver(const std::string& project) {
        app_->OpenDocument(QString::fromStdString(project));
        auto* w = qobject_cast<win_main*>(app_->WindowAt(0));
        if (!w) return nullptr;
        w->show();
        for (int i = 0; i < 100 && !(w->windowHandle() && w->windowHandle()->isExposed()); ++i)
            QApplication::processEvents();
        return w;
    }

    const velmora::testing::ScriptedUi& Ui() const { return ui_; }

private:
    QTemporaryDir dir_;
    velmora::testing::ScriptedUi ui_;
    std::unique_ptr<App> app_;
};

// Every row ticked, each list in the reverse of its order.
void TickAllAndReverse(win_main& w) {
    w.AllCheckAll();
    for (velmora::ItemListBox* list : {w.lb_classes(), w.lb_interfaces(), w.lb_menus(), w.lb_modules(), w.lb_windows()}) {
        std::vector<PartStatus> reversed;
        for (int r = list->RowCount() - 1; r >= 0; --r) reversed.emplace_back(list->RowText(r).toStdString(), true);
        velmora::RestoreRowOrder(*list, reversed);
    }
}

void BM_ReloadCommand(benchmark::State& state) {
    const int classes = static_cast<int>(state.range(0));
    const std::string& path = velmora::bench::ProjectFiles::Instance().PathFor(classes);
    Desk desk;
    const auto handOverStart = Clock::now();
    win_main* w = desk.HandOver(path);
    const double handOverMs = Milliseconds(Clock::now() - handOverStart);
    if (!w || !w->windowHandle() || !w->windowHandle()->isExposed() || w->lb_classes()->RowCount() != classes) {
        state.SkipWithError("the project was not loaded into a shown window");
        return;
    }
    TickAllAndReverse(*w);
    const std::string lastClass = velmora::testing::SyntheticProject::ClassName(classes);
    const std::string marker = w->ef_marker()->text().toStdString();

    double modelMs = 0, commandMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const auto modelStart = Clock::now();
        {
            rbProject alone(path, marker, nullptr);
            benchmark::DoNotOptimize(alone.CountClasses(false));
            modelMs += Milliseconds(Clock::now() - modelStart);
        }
        state.ResumeTiming();
        const auto commandStart = Clock::now();
        w->OptionsReloadRBProjectXMLFile();
        commandMs += Milliseconds(Clock::now() - commandStart);
    }
    if (!desk.Ui().messages.empty()) state.SkipWithError(desk.Ui().messages.front().c_str());
    if (w->lb_classes()->RowText(0).toStdString() != lastClass || !w->lb_classes()->IsChecked(0))
        state.SkipWithError("the order and ticks were not restored");

    const double iterations = static_cast<double>(state.iterations());
    state.counters["rows"] = w->lb_classes()->RowCount() + w->lb_modules()->RowCount() + w->lb_interfaces()->RowCount() +
                             w->lb_menus()->RowCount() + w->lb_windows()->RowCount();
    state.counters["hand_over_ms"] = handOverMs;
    state.counters["model_load_ms"] = modelMs / iterations;
    state.counters["command_ms"] = commandMs / iterations;
    state.counters["command_per_model"] = commandMs / modelMs;
}

}  // namespace

BENCHMARK(BM_ReloadCommand)->Arg(1000)->Arg(10000)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication qapp(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
