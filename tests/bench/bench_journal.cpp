// The journal: one append with its sync to the disk (in a folder beside the
// working directory, so on the disk the program would live on, not in a
// memory file system), reading a journal of 100,000 lines, opening the
// journal window until its first frame is painted on 100,000 lines and on
// 1.4 million (about 100 MB), and finding what undo would take back there.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QTableView>
#include <QTemporaryDir>

#include <algorithm>

#include "core/draw/DrawRecords.h"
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

// An event folder on the working directory's disk.
struct DiskFolder {
    QTemporaryDir dir{QDir::currentPath() + QStringLiteral("/bench_journal-XXXXXX")};
    ProgramFiles files{dir.path()};
};

// Written a piece at a time, so that making a large journal does not count
// in the memory figures.
void writeLines(const ProgramFiles& files, int count) {
    QFile file(files.journalFile());
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    QByteArray bytes = DrawJournal::fileStart();
    for (int n = 1; n <= count; ++n) {
        bytes += DrawJournal::format(test::JournalLineFor(n));
        if (bytes.size() > 1024 * 1024 || n == count) {
            file.write(bytes);
            bytes.clear();
        }
    }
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
// the model, the table laid out and painted; the resident memory with the
// window open.
void BM_OpenWindow(benchmark::State& state) {
    const int lines = static_cast<int>(state.range(0));
    DiskFolder folder;
    writeLines(folder.files, lines);
    ScriptedHost host;
    AppContext context(host, folder.files);
    MainWindow window(context);
    double rss = 0;
    for (auto _ : state) {
        JournalWindow journal(window);
        journal.show();
        benchmark::DoNotOptimize(journal.grab());
        state.PauseTiming();
        rss = std::max(rss, test::ProcStatusKb("VmRSS"));
        if (journal.model()->rowCount() != lines)
            state.SkipWithError("not every line shown");
        journal.close();
        state.ResumeTiming();
    }
    state.counters["rss_open_kB"] = rss;
    state.counters["peak_rss_kB"] = test::ProcStatusKb("VmHWM");
}

// The landing "撤销上次中奖" would take back, found in the journal (before
// its question is asked).
void BM_UndoQuestion(benchmark::State& state) {
    DiskFolder folder;
    writeLines(folder.files, static_cast<int>(state.range(0)));
    ScriptedHost host;
    const DrawRecords records(folder.files, host);
    for (auto _ : state) {
        benchmark::DoNotOptimize(records.settle().agreement.state);
        benchmark::DoNotOptimize(records.undoable().landing);
    }
    state.counters["peak_rss_kB"] = test::ProcStatusKb("VmHWM");
}

}  // namespace

BENCHMARK(BM_AppendWithSync)->Arg(10)->Arg(kLines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Read100k)->Unit(benchmark::kMillisecond);
// 1,400,000 lines: a journal of about 100 MB.
BENCHMARK(BM_OpenWindow)->Arg(kLines)->Arg(1400000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UndoQuestion)->Arg(1400000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InstallFontSubstitutes();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
