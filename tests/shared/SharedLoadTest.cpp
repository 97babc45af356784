// Many stations on one campaign at once, and the faults a ceremony meets:
// the server going away in the middle of the draws, a station's connection
// killed inside its transaction, the quantities lowered by another station
// while a draw waits. Each station is what the program is after a stop press:
// its own connection, its own event folder and host, and a landing the
// server committed goes into its own journal and jieguo.a with
// DrawRecords::recordLanding. Afterwards the server and every station's
// files must tell the same story, unit for unit.
#include <gtest/gtest.h>

#include <QSet>
#include <QStringList>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <latch>
#include <memory>
#include <thread>

#include "core/draw/DrawRecords.h"
#include "core/shared/PgSession.h"
#include "core/shared/SharedStock.h"
#include "core/shared/StationStock.h"
#include "core/store/DrawJournal.h"
#include "core/store/ResultsStore.h"
#include "core/text/TextNumber.h"
#include "support/DatabaseTest.h"
#include "support/ScriptedHost.h"
#include "support/TempEventFolder.h"

using namespace quillaro;
using namespace std::chrono_literals;

namespace {

using Clock = std::chrono::steady_clock;
using SlotCounts = std::array<qint64, 8>;

Campaign MakeCampaign(const SlotCounts& quantities) {
    Campaign c;
    for (size_t i = 0; i < 8; ++i)
        c.prizes[i] = {QStringLiteral("奖品%1").arg(i + 1), quantities[i], 0};
    return c;
}

// The values sorted, against first, first + 1 … last: each once.
void ExpectEachOnce(QList<qint64> values, qint64 first, qint64 last, size_t slotIndex) {
    std::sort(values.begin(), values.end());
    QList<qint64> each;
    for (qint64 n = first; n <= last; ++n)
        each.append(n);
    EXPECT_EQ(values, each) << "slot " << slotIndex + 1;
}

qint64 Sum(const SlotCounts& counts) {
    qint64 sum = 0;
    for (qint64 n : counts)
        sum += n;
    return sum;
}

// A station as the program runs one, used from one thread at a time.
class Station {
public:
    Station(const SharedStockSettings& settings, std::chrono::milliseconds timeout, QString application)
        : stock(settings, timeout), applicationName(std::move(application)) {}

    // Joins the campaign, and its prizes become the event's own (config.a),
    // as the program does when it starts.
    QString join(const Campaign& local) {
        const SharedResult<Campaign> joined = stock.join(local);
        if (!joined)
            return joined.error;
        heard = *joined.value;
        const WriteResult adopted = StationStock(folder.files()).adoptCampaign(*joined.value);
        return adopted ? QString() : adopted.reason;
    }

    // One stop press: the server draws, and a landing is recorded here with
    // the 剩余 of its prize as the server's locked rows had it; then the
    // campaign is read again.
    SharedResult<SharedLanding> press(int32_t seed) {
        SharedResult<SharedLanding> r = stock.claim(seed);
        if (!r) {
            failures << r.error;
            return r;
        }
        if (const int slot = r.value->slot; slot >= 1) {
            const WriteResult recorded = DrawRecords(folder.files(), host).recordLanding(slot, false, r.value->prizeLeft);
            if (!recorded)
                localErrors << recorded.reason;
            landings.push_back(*r.value);
        }
        if (const SharedResult<Campaign> c = stock.campaign())
            heard = *c.value;
        return r;
    }

    // What the station's own files hold: jieguo.a's counts, and its
    // journal's 中奖 lines per slot with their 剩余.
    struct Files {
        SlotCounts counted{};
        SlotCounts journalled{};
        std::array<QList<qint64>, 8> left;
        qint64 skippedLines = 0;
        bool agree = false;  // the journal and jieguo.a agree
    };
    Files files() {
        Files f;
        bool readable = false;
        const std::array<QString, 8> counted = ResultsStore(folder.files()).ReadWonCounts(&readable);
        const JournalContents journal = DrawJournal(folder.files()).read();
        f.skippedLines = journal.skipped + (readable && journal.readable ? 0 : 1);
        for (size_t i = 0; i < 8; ++i)
            f.counted[i] = static_cast<qint64>(TextToNumber(counted[i]));
        for (const JournalEntry& e : journal.entries) {
            if (e.kind != JournalKind::Win)
                continue;
            ++f.journalled[e.slot - 1];
            f.left[e.slot - 1].append(e.left.toLongLong());
        }
        f.agree = DrawRecords(folder.files(), host).settle().agreement.state == CountsAgreement::State::Agree;
        return f;
    }

    // The landings per slot this station was handed.
    SlotCounts landed() const {
        SlotCounts n{};
        for (const SharedLanding& l : landings)
            ++n[l.slot - 1];
        return n;
    }

    SharedStock stock;
    QString applicationName;  // its connection's in pg_stat_activity
    Campaign heard;  // the campaign as this station last read it
    test::TempEventFolder folder;
    ScriptedHost host;
    std::vector<SharedLanding> landings;
    QStringList failures;     // the reasons of the presses that failed
    QStringList localErrors;  // landings this station's files did not take
};

// Another station's transaction on its own connection: the campaign's prize
// rows locked until it commits or rolls back.
class PrizeLock {
public:
    explicit PrizeLock(const QString& conninfo) : session_(conninfo.toUtf8(), 60s) {}

    // BEGIN, and the prizes locked; empty when held.
    QString take() {
        session_.beginCall();
        if (const QString e = session_.open(); !e.isEmpty())
            return e;
        if (const QString e = run("BEGIN"); !e.isEmpty())
            return e;
        return run("SELECT * FROM prizes FOR UPDATE");
    }
    // A statement inside the transaction; empty when it went through.
    QString run(const char* sql) {
        session_.beginCall();
        const PgRows r = session_.exec(sql);
        return r.ok ? QString() : r.error;
    }

private:
    PgSession session_;
};

class SharedLoadTest : public test::DatabaseTest {
protected:
    // A station of the campaign, its connection named in pg_stat_activity.
    std::unique_ptr<Station> station(const QString& name, std::chrono::milliseconds timeout = 30s) {
        const QString application = QStringLiteral("quillaro_%1_%2").arg(db).arg(++stations_);
        SharedStockSettings s = settings(name);
        s.connection += QStringLiteral(" application_name=") + application;
        return std::make_unique<Station>(s, timeout, application);
    }

    QString value(const QString& sql) const { return server->value(db, sql); }
    qint64 number(const QString& sql) const { return value(sql).toLongLong(); }

    // Per slot: the server's won counts, or its journal's 'win' lines
    // (of one station when given).
    SlotCounts serverWon() const { return slotCounts(QStringLiteral("SELECT won FROM prizes p WHERE p.slot = s")); }
    SlotCounts serverWinLines(const QString& station = QString()) const {
        QString sql = QStringLiteral("SELECT count(*) FROM journal j WHERE j.kind = 'win' AND j.slot = s");
        if (!station.isEmpty())
            sql += QStringLiteral(" AND j.station = '%1'").arg(station);
        return slotCounts(sql);
    }

    // The station's files against the server's lines of that station, and
    // what it was handed.
    void expectAgreesWithTheServer(Station& s) const {
        const QString& name = s.stock.settings().station;
        SCOPED_TRACE(name.toStdString());
        const SlotCounts lines = serverWinLines(name);
        const Station::Files files = s.files();
        EXPECT_EQ(files.counted, lines);
        EXPECT_EQ(files.journalled, lines);
        EXPECT_EQ(s.landed(), lines);
        EXPECT_TRUE(files.agree);
        EXPECT_EQ(files.skippedLines, 0);
        EXPECT_TRUE(s.localErrors.isEmpty()) << s.localErrors.join(u'\n').toStdString();
        const SharedResult<StationWins> wins = s.stock.stationWins();
        ASSERT_TRUE(wins) << wins.error.toStdString();
        EXPECT_EQ(*wins.value, lines);
    }

    // The pid of the backend of connection applicationName once it waits
    // for a lock; 0 when it does not within 20 seconds.
    qint64 waitingBackend(const QString& applicationName) const {
        const auto deadline = Clock::now() + 20s;
        while (Clock::now() < deadline) {
            const qint64 pid = number(QStringLiteral("SELECT pid FROM pg_stat_activity WHERE application_name = '%1' "
                                                     "AND wait_event_type = 'Lock'")
                                          .arg(applicationName));
            if (pid > 0)
                return pid;
            std::this_thread::sleep_for(20ms);
        }
        return 0;
    }

    // A press of s on a thread of its own while another transaction holds
    // the prizes; once the press waits for them (at most 20 seconds),
    // whileWaiting(the other transaction, the press's backend pid or 0 when
    // it never waited) runs and must let them go.
    SharedResult<SharedLanding> pressWhileLocked(Station& s, int32_t seed,
                                                 const std::function<void(PrizeLock&, qint64)>& whileWaiting) const;

private:
    int stations_ = 0;

    // sqlPerSlot gives one number for slot s (1..8).
    SlotCounts slotCounts(const QString& sqlPerSlot) const {
        const QString all = value(QStringLiteral("SELECT string_agg((%1)::text, ',' ORDER BY s) "
                                                 "FROM generate_series(1, 8) s")
                                      .arg(sqlPerSlot));
        const QStringList parts = all.split(u',');
        SlotCounts counts{};
        if (parts.size() != 8) {
            ADD_FAILURE() << "the server said: " << all.toStdString();
            return counts;
        }
        for (size_t i = 0; i < 8; ++i)
            counts[i] = parts[i].toLongLong();
        return counts;
    }
};

SharedResult<SharedLanding> SharedLoadTest::pressWhileLocked(
    Station& s, int32_t seed, const std::function<void(PrizeLock&, qint64)>& whileWaiting) const {
    PrizeLock other(server->conninfo(db));
    if (const QString e = other.take(); !e.isEmpty()) {
        ADD_FAILURE() << "the prizes could not be locked: " << e.toStdString();
        return SharedResult<SharedLanding>::failed(e);
    }
    SharedResult<SharedLanding> r = SharedResult<SharedLanding>::failed(QStringLiteral("not pressed"));
    std::thread press([&] { r = s.press(seed); });
    const qint64 pid = waitingBackend(s.applicationName);
    EXPECT_GT(pid, 0) << "the claim never waited for the prizes";
    whileWaiting(other, pid);
    press.join();
    return r;
}

}  // namespace

// ---- Many stations at once

TEST_F(SharedLoadTest, EightStationsDrawTheWholeBoxOnceBetweenThem) {
    constexpr int kStations = 8;
    constexpr int kPresses = 300;
    const SlotCounts quantities{40, 30, 0, 20, 0, 9, 0, 1};
    ASSERT_EQ(Sum(quantities), 100);

    std::vector<std::unique_ptr<Station>> stations;
    for (int i = 0; i < kStations; ++i) {
        stations.push_back(station(QStringLiteral("台%1").arg(i + 1)));
        const QString joined = stations.back()->join(MakeCampaign(quantities));
        ASSERT_TRUE(joined.isEmpty()) << joined.toStdString();
    }
    std::latch go(kStations);
    std::vector<std::thread> threads;
    for (int i = 0; i < kStations; ++i) {
        threads.emplace_back([&, i] {
            Station& s = *stations[i];
            go.arrive_and_wait();
            for (int press = 0; press < kPresses; ++press)
                (void)s.press(i * 7919 + press * 104729);
        });
    }
    for (std::thread& t : threads)
        t.join();

    SlotCounts landed{};
    std::array<QList<qint64>, 8> left;
    for (const auto& s : stations) {
        EXPECT_TRUE(s->failures.isEmpty()) << s->failures.join(u'\n').toStdString();
        const Station::Files files = s->files();
        for (size_t i = 0; i < 8; ++i) {
            landed[i] += s->landed()[i];
            left[i] += files.left[i];
        }
    }
    EXPECT_EQ(Sum(landed), 100);
    EXPECT_EQ(serverWon(), quantities);  // nothing above its quantity, and the box empty
    EXPECT_EQ(serverWinLines(), quantities);
    EXPECT_EQ(landed, quantities);
    EXPECT_EQ(number("SELECT count(*) FROM journal"), 100);
    EXPECT_EQ(number("SELECT count(DISTINCT claim_id) FROM journal"), 100);
    // The 剩余 of the stations' lines of prize N together: each of its
    // quantity − 1 … 0 once.
    for (size_t i = 0; i < 8; ++i)
        ExpectEachOnce(left[i], 0, quantities[i] - 1, i);
    for (const auto& s : stations)
        expectAgreesWithTheServer(*s);
}

// ---- Faults

// Four stations press on while the server is stopped three times (pg_ctl -m
// immediate, as a crash) and started again, and while the network now and
// then loses a commit's answer or a connection before its commit. A press
// that fails says why; a landing whose commit went unheard is handed to its
// station's next press that goes through.
// So every landing the server committed is in exactly one station's files,
// and no station holds one the server does not.
TEST_F(SharedLoadTest, ServerStoppedInTheMiddleOfABurstLosesAndDoublesNothing) {
    constexpr int kStations = 4;
    constexpr int kOutages = 3;
    const SlotCounts quantities{300, 300, 200, 200, 0, 0, 0, 0};
    std::vector<std::unique_ptr<Station>> stations;
    for (int i = 0; i < kStations; ++i) {
        stations.push_back(station(QStringLiteral("台%1").arg(i + 1), 15s));
        const QString joined = stations.back()->join(MakeCampaign(quantities));
        ASSERT_TRUE(joined.isEmpty()) << joined.toStdString();
    }

    std::atomic<qint64> landings{0};
    std::atomic<bool> done{false};
    std::latch go(kStations + 1);
    std::vector<std::thread> threads;
    for (int i = 0; i < kStations; ++i) {
        threads.emplace_back([&, i] {
            Station& s = *stations[i];
            go.arrive_and_wait();
            // Until told to stop, and then until a press goes through: a
            // landing left unheard is taken up by the station's next press.
            for (int press = 0;; ++press) {
                const bool last = done.load();
                // The network loses a commit's answer now and then, and
                // drops a connection before its commit.
                if (!last && press % 20 == 7)
                    s.stock.loseNextCommitAnswerForTesting();
                if (!last && press % 20 == 15)
                    s.stock.dropBeforeNextCommitForTesting();
                const SharedResult<SharedLanding> r = s.press(i * 7919 + press * 104729);
                if (r && r.value->slot >= 1)
                    ++landings;
                if (!r)
                    std::this_thread::sleep_for(10ms);
                if ((r && last) || (r && r.value->slot == 0) || press > 100000)
                    return;
            }
        });
    }
    go.arrive_and_wait();
    const auto waitForLandings = [&](qint64 count) {
        const auto deadline = Clock::now() + 60s;
        while (landings.load() < count && Clock::now() < deadline)
            std::this_thread::sleep_for(5ms);
        return landings.load() >= count;
    };
    bool restarted = true;
    for (int outage = 0; outage < kOutages && restarted; ++outage) {
        EXPECT_TRUE(waitForLandings(landings.load() + 30));
        EXPECT_TRUE(server->stop());
        std::this_thread::sleep_for(300ms);
        restarted = server->start();
    }
    EXPECT_TRUE(restarted);
    EXPECT_TRUE(waitForLandings(landings.load() + 30));
    done = true;
    for (std::thread& t : threads)
        t.join();
    ASSERT_TRUE(restarted);

    SlotCounts landed{};
    std::array<QList<qint64>, 8> wonAfter;
    QSet<QString> claims;
    qint64 handed = 0;
    for (const auto& s : stations) {
        SCOPED_TRACE(s->stock.settings().station.toStdString());
        // Each station pressed through the outages, and was told why.
        EXPECT_FALSE(s->failures.isEmpty());
        for (const QString& reason : s->failures) {
            EXPECT_FALSE(reason.trimmed().isEmpty());
            EXPECT_FALSE(reason.contains(u'\n')) << reason.toStdString();
        }
        for (const SharedLanding& l : s->landings) {
            ++landed[l.slot - 1];
            wonAfter[l.slot - 1].append(l.wonAfter);
            claims.insert(l.claimId);
            ++handed;
        }
    }
    const SlotCounts won = serverWon();
    EXPECT_GT(Sum(won), kOutages * 30);
    EXPECT_EQ(serverWinLines(), won);
    EXPECT_EQ(landed, won);
    EXPECT_EQ(claims.size(), handed);  // no landing handed out twice
    EXPECT_EQ(number("SELECT count(DISTINCT claim_id) FROM journal WHERE kind = 'win'"), handed);
    // Each unit's landing went to a station: slot N's won-after counts are 1 … won.
    for (size_t i = 0; i < 8; ++i)
        ExpectEachOnce(wonAfter[i], 1, won[i], i);
    for (const auto& s : stations)
        expectAgreesWithTheServer(*s);
}

// The station's claim waits for the prizes another transaction holds; its
// backend is terminated there. The claim fails with the server's reason,
// nothing is written on either side, and the next press draws as usual.
TEST_F(SharedLoadTest, AConnectionKilledInsideItsTransactionWritesNothing) {
    auto s = station(QStringLiteral("一号台"));
    ASSERT_TRUE(s->join(MakeCampaign({2, 3, 0, 0, 0, 0, 0, 0})).isEmpty());
    ASSERT_TRUE(s->press(1));  // connected, one landing before

    bool terminated = false;
    const SharedResult<SharedLanding> killed = pressWhileLocked(*s, 2, [&](PrizeLock& other, qint64 pid) {
        // Waits until the backend has gone.
        terminated = pid > 0 && value(QStringLiteral("SELECT pg_terminate_backend(%1, 20000)").arg(pid)) == u"t";
        EXPECT_EQ(other.run("ROLLBACK"), QString());
    });
    ASSERT_TRUE(terminated);

    EXPECT_FALSE(killed);
    EXPECT_FALSE(killed.error.trimmed().isEmpty());
    EXPECT_FALSE(killed.error.contains(u'\n'));
    EXPECT_EQ(number("SELECT count(*) FROM journal"), 1);
    EXPECT_EQ(number("SELECT sum(won) FROM prizes"), 1);
    EXPECT_EQ(s->landings.size(), 1u);

    const SharedResult<SharedLanding> next = s->press(3);
    ASSERT_TRUE(next) << next.error.toStdString();
    EXPECT_GE(next.value->slot, 1);
    EXPECT_EQ(next.value->unitsLeft, 3);
    EXPECT_EQ(number("SELECT count(*) FROM journal"), 2);
    expectAgreesWithTheServer(*s);
}

// While a claim waits for the prizes, another station lowers the
// quantities and commits: the claim draws from the box as it is then.
TEST_F(SharedLoadTest, QuantitiesLoweredDuringADrawAreTheOnesItDrawsFrom) {
    struct Case {
        const char* what;
        const char* lower;  // run by the other station while it holds the prizes
        int slot;           // the claim's landing; 0: the box is empty
    };
    const Case cases[] = {
        {"lowered to what is won: nothing left", "UPDATE prizes SET quantity = won", 0},
        {"lowered, one unit of prize 2 left",
         "UPDATE prizes SET quantity = won + CASE WHEN slot = 2 THEN 1 ELSE 0 END", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        db = server->createDatabase();
        auto s = station(QStringLiteral("一号台"));
        ASSERT_TRUE(s->join(MakeCampaign({3, 4, 0, 0, 0, 0, 5, 0})).isEmpty());
        for (int32_t seed : {11, 12})
            ASSERT_TRUE(s->press(seed));
        const SlotCounts wonBefore = serverWon();

        bool waited = false;
        const SharedResult<SharedLanding> drawn = pressWhileLocked(*s, 13, [&](PrizeLock& other, qint64 pid) {
            waited = pid > 0;
            EXPECT_EQ(other.run(c.lower), QString());
            EXPECT_EQ(other.run("COMMIT"), QString());
        });
        ASSERT_TRUE(waited);

        ASSERT_TRUE(drawn) << drawn.error.toStdString();
        EXPECT_EQ(drawn.value->slot, c.slot);
        SlotCounts wonAfter = wonBefore;
        if (c.slot > 0) {
            ++wonAfter[c.slot - 1];
            EXPECT_EQ(drawn.value->wonAfter, wonAfter[c.slot - 1]);
            EXPECT_EQ(drawn.value->unitsLeft, 0);
            // The prize's units left as the lowered quantity has them.
            EXPECT_EQ(drawn.value->prizeLeft, std::optional<qint64>(0));
        }
        EXPECT_EQ(serverWon(), wonAfter);
        EXPECT_EQ(number("SELECT count(*) FROM journal"), 2 + (c.slot > 0));
        EXPECT_EQ(number("SELECT count(*) FROM prizes WHERE won > quantity"), 0);
        expectAgreesWithTheServer(*s);
    }
}
