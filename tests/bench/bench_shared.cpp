// The shared stock's landing as a station sees it: one claim's round trips
// over the server's Unix socket (BEGIN, the campaign's prizes locked, the
// draw, won + 1, the journal line, COMMIT), against a throw-away PostgreSQL
// server the benchmark starts in a temporary folder (fsync off, as in the
// tests: the figures are the stock's and the server's work, not the disk's).
//
//   BM_SharedLanding                one station, one claim an iteration
//   BM_SharedLandingsAtOnce/<n>     n stations, each on its own thread and
//                                   connection, claim 200 times at once
//
// Counters: median_ms and p99_ms of one claim from the samples taken, and
// landings_per_s over all stations (the wall time of a whole round).
// Skips, saying why, when the server's binaries are missing.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <latch>
#include <memory>
#include <thread>
#include <vector>

#include "core/shared/SharedStock.h"
#include "support/PostgresServer.h"

using namespace quillaro;

namespace {

test::PostgresServer* g_server = nullptr;
QString g_database;

// A campaign of its own for each run, large enough never to run out.
Campaign LargeCampaign() {
    Campaign c;
    for (size_t i = 0; i < 8; ++i)
        c.prizes[i] = {QStringLiteral("奖品%1").arg(i + 1), 1000000, 0};
    return c;
}
QString NextCampaignName() {
    static int runs = 0;
    return QStringLiteral("基准%1").arg(++runs);
}

// Stations joined to one new campaign; empty (and the benchmark skipped)
// when the server refuses.
std::vector<std::unique_ptr<SharedStock>> JoinedStations(benchmark::State& state, int count) {
    const QString campaign = NextCampaignName();
    std::vector<std::unique_ptr<SharedStock>> stations;
    for (int i = 0; i < count; ++i) {
        stations.push_back(std::make_unique<SharedStock>(
            SharedStockSettings{g_server->conninfo(g_database), campaign, QStringLiteral("台%1").arg(i + 1)},
            std::chrono::seconds(30)));
        const SharedResult<Campaign> joined = stations.back()->join(LargeCampaign());
        if (!joined) {
            state.SkipWithError(joined.error.toStdString().c_str());
            return {};
        }
    }
    return stations;
}

// One claim, its time in ms; a negative time when it did not land.
double TimedClaim(SharedStock& stock, int32_t seed) {
    QElapsedTimer timer;
    timer.start();
    const SharedResult<SharedLanding> r = stock.claim(seed);
    const double ms = timer.nsecsElapsed() / 1e6;
    return r && r.value->slot >= 1 ? ms : -1.0;
}

// The p-th quantile (0..1) of sorted samples, nearest rank.
double Quantile(const std::vector<double>& sorted, double p) {
    const size_t rank = static_cast<size_t>(std::ceil(p * static_cast<double>(sorted.size())));
    return sorted[std::clamp<size_t>(rank, 1, sorted.size()) - 1];
}
void ReportSamples(benchmark::State& state, std::vector<double> ms) {
    if (ms.empty())
        return;
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = Quantile(ms, 0.5);
    state.counters["p99_ms"] = Quantile(ms, 0.99);
    state.counters["claims"] = static_cast<double>(ms.size());
}

void BM_SharedLanding(benchmark::State& state) {
    auto stations = JoinedStations(state, 1);
    if (stations.empty())
        return;
    std::vector<double> ms;
    int32_t seed = 0;
    for (auto _ : state) {
        const double t = TimedClaim(*stations[0], ++seed);
        if (t < 0) {
            state.SkipWithError("a claim did not land");
            return;
        }
        ms.push_back(t);
    }
    ReportSamples(state, std::move(ms));
}

void BM_SharedLandingsAtOnce(benchmark::State& state) {
    constexpr int kClaimsEach = 200;
    const int count = static_cast<int>(state.range(0));
    auto stations = JoinedStations(state, count);
    if (stations.empty())
        return;
    std::vector<double> all;
    double seconds = 0;
    int32_t round = 0;
    for (auto _ : state) {
        std::vector<std::vector<double>> ms(count);
        std::latch go(count + 1);
        std::vector<std::thread> threads;
        ++round;
        for (int i = 0; i < count; ++i) {
            threads.emplace_back([&, i] {
                go.arrive_and_wait();
                for (int n = 0; n < kClaimsEach; ++n)
                    ms[i].push_back(TimedClaim(*stations[i], round * 1000003 + i * 7919 + n));
            });
        }
        QElapsedTimer wall;
        wall.start();
        go.arrive_and_wait();
        for (std::thread& t : threads)
            t.join();
        seconds += wall.nsecsElapsed() / 1e9;
        for (const std::vector<double>& one : ms) {
            if (std::any_of(one.begin(), one.end(), [](double t) { return t < 0; })) {
                state.SkipWithError("a claim did not land");
                return;
            }
            all.insert(all.end(), one.begin(), one.end());
        }
    }
    ReportSamples(state, all);
    state.counters["landings_per_s"] = static_cast<double>(all.size()) / seconds;
}

}  // namespace

BENCHMARK(BM_SharedLanding)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_SharedLandingsAtOnce)->Arg(1)->Arg(8)->Iterations(5)->UseRealTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    test::PostgresServer server;
    if (server.missing()) {
        std::printf("bench_shared skipped: %s\n", server.reason().toUtf8().constData());
        return 0;
    }
    if (!server.running()) {
        std::fprintf(stderr, "bench_shared: the server did not start: %s\n", server.reason().toUtf8().constData());
        return 1;
    }
    g_server = &server;
    g_database = server.createDatabase();
    ::benchmark::Initialize(&argc, argv);
    if (::benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    return 0;
}
