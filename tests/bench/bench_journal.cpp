// The journal: one append with its sync to the disk (in a folder beside the
// working directory, so on the disk the program would live on, not in a
// memory file system), reading a journal of 100,000 lines, and opening the
// journal window on it until its first frame is painted.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QTableView>
#include <QTemporaryDir>

#include "core/store/DrawJournal.h"
#include "gui/app/Fonts.h"
#include "gui/dialogs/JournalWindow.h"
#include "gui/stage/AppContext.h"
#include "gui/stage/MainWindow.h"
#include "support/JournalLineFor.h"
#include "support/ProcStatus.h"
#include "support/ScriptedHost.h"

using namespace quillaro;

namespace {

constexpr int kLines = 100000;

// A program folder on the working directory's disk.
struct DiskFolder {
    QTemporaryDir dir{QDir::currentPath() + QStringLiteral("/bench_journal-XXXXXX")};
    ProgramFiles files{dir.path()};
};

void writeLines(const ProgramFiles& files, int count) {
    QByteArray bytes = DrawJournal::fileStart();
    bytes.reserve(count * 90);
    for (int n = 1; n <= count; ++n)
        bytes += DrawJournal::format(test::JournalLineFor(n));
    QFile file(files.journalFile());
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(bytes);
}

// One landing's line: open, find the serial from the end, one write, fsync.
void BM_AppendWithSync(benchmark::State& state) {
    DiskFolder folder;
    writeLines(folder.files, static_cast<int>(state.range(0)));
    const DrawJournal journal(folder.files);
    qint64 serial = state.range(0);
    for (auto _ : state) {
        JournalEntry line = test::JournalLineFor(++serial);
        benchmark::DoNotOptimize(journal.append(line).ok);
    }
}

void BM_Read100k(benchmark::State& state) {
    DiskFolder folder;
    writeLines(folder.files, kLines);
    const DrawJournal journal(folder.files);
    size_t lines = 0;
    for (auto _ : state)
        lines = journal.read().entries.size();
    state.counters["lines"] = static_cast<double>(lines);
}

// From the button press to the window's first painted frame: read, parse,
// the model, the table laid out and painted.
void BM_OpenWindow100k(benchmark::State& state) {
    DiskFolder folder;
    writeLines(folder.files, kLines);
    ScriptedHost host;
    AppContext context(host, folder.files);
    MainWindow window(context);
    for (auto _ : state) {
        JournalWindow journal(window);
        journal.show();
        benchmark::DoNotOptimize(journal.grab());
        state.PauseTiming();
        if (journal.model()->rowCount() != kLines)
            state.SkipWithError("not every line shown");
        journal.close();
        state.ResumeTiming();
    }
    state.counters["peak_rss_kB"] = test::ProcStatusKb("VmHWM");
}

}  // namespace

BENCHMARK(BM_AppendWithSync)->Arg(10)->Arg(kLines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Read100k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenWindow100k)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InstallFontSubstitutes();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
