// The shared prize stock against a real PostgreSQL server: stations as
// SharedStock objects on their own connections, the server checked with
// plain SQL beside them.
#include <gtest/gtest.h>

#include <QFile>
#include <QSet>
#include <QSysInfo>
#include <algorithm>
#include <chrono>
#include <latch>
#include <thread>

#include "core/draw/DrawEngine.h"
#include "core/shared/SharedStock.h"
#include "core/store/SettingKeys.h"
#include "core/store/SettingsStore.h"
#include "core/text/Messages.h"
#include "support/DatabaseTest.h"
#include "support/TempEventFolder.h"

using namespace quillaro;
using quillaro::test::PostgresServer;
using namespace std::chrono_literals;

namespace {

using Clock = std::chrono::steady_clock;

Campaign MakeCampaign(std::array<qint64, 8> quantities, DrawMode mode = DrawMode::ByQuantity,
                      std::array<QString, 8> names = {}) {
    Campaign c;
    c.mode = mode;
    for (size_t i = 0; i < 8; ++i) {
        c.prizes[i].quantity = quantities[i];
        c.prizes[i].name = names[i].isNull() ? QStringLiteral("奖品%1").arg(i + 1) : names[i];
    }
    return c;
}

std::array<qint64, 8> Quantities(const Campaign& c) {
    std::array<qint64, 8> q{};
    for (size_t i = 0; i < 8; ++i)
        q[i] = c.prizes[i].quantity;
    return q;
}
std::array<qint64, 8> Won(const Campaign& c) {
    std::array<qint64, 8> w{};
    for (size_t i = 0; i < 8; ++i)
        w[i] = c.prizes[i].won;
    return w;
}

// ---- The settings and the connection string (no server)

TEST(SharedStockSettings, ConnectionStringsWithAPasswordAreRefused) {
    struct Case {
        const char* conninfo;
        enum { Fine, Password, Unreadable } expected;
    };
    const Case cases[] = {
        {"host=10.0.0.5 dbname=quillaro user=station sslmode=require", Case::Fine},
        {"service=quillaro", Case::Fine},
        {"postgresql://station@10.0.0.5:5432/quillaro?sslmode=verify-full", Case::Fine},
        {"", Case::Fine},
        {"host=10.0.0.5 dbname=quillaro user=station password=secret", Case::Password},
        {"service=quillaro password='s p'", Case::Password},
        {"postgresql://station:secret@10.0.0.5/quillaro", Case::Password},
        {"postgresql://10.0.0.5/quillaro?user=station&password=secret", Case::Password},
        {"host='10.0.0.5 dbname=quillaro", Case::Unreadable},
        {"this is not a connection string", Case::Unreadable},
        {"host=x nosuchkeyword=1", Case::Unreadable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.conninfo);
        const std::optional<QString> problem = ConnectionStringProblem(QString::fromUtf8(c.conninfo));
        switch (c.expected) {
        case Case::Fine:
            EXPECT_FALSE(problem.has_value()) << problem.value_or(QString()).toStdString();
            break;
        case Case::Password:
            EXPECT_EQ(problem, kSharedPasswordInConnection);
            break;
        case Case::Unreadable:
            ASSERT_TRUE(problem.has_value());
            EXPECT_TRUE(problem->startsWith(kSharedConnectionInvalid.arg(QString()))) << problem->toStdString();
            // libpq's own reason follows, on one line.
            EXPECT_GT(problem->size(), kSharedConnectionInvalid.size());
            EXPECT_FALSE(problem->contains(u'\n'));
            break;
        }
    }
}

TEST(SharedStockSettings, DefaultsAreTheFolderAndTheMachine) {
    test::TempEventFolder folder;
    {
        const SharedStockSettings s = ReadSharedStockSettings(SettingsFile(folder.files().settingsFile()), folder.path("夏季抽奖/"));
        EXPECT_FALSE(s.enabled());
        EXPECT_EQ(s.campaign, QStringLiteral("夏季抽奖"));
        EXPECT_EQ(s.station, QSysInfo::machineHostName());
    }
    folder.setConfig(QStringLiteral("zbt"), QStringLiteral("共享库存"), QStringLiteral(" service=quillaro "));
    folder.setConfig(QStringLiteral("zbt"), QStringLiteral("活动名称"), QStringLiteral("店庆"));
    folder.setConfig(QStringLiteral("zbt"), QStringLiteral("站点名称"), QStringLiteral("一号台"));
    const SharedStockSettings s = ReadSharedStockSettings(SettingsFile(folder.files().settingsFile()), folder.path("x"));
    EXPECT_TRUE(s.enabled());
    EXPECT_EQ(s.connection, QStringLiteral("service=quillaro"));
    EXPECT_EQ(s.campaign, QStringLiteral("店庆"));
    EXPECT_EQ(s.station, QStringLiteral("一号台"));
}

TEST(SharedStockSettings, DescriptionNamesTheServerNeverThePassword) {
    EXPECT_EQ(SharedStock({"service=quillaro", "店庆", "a"}).describe(), kSharedDescription.arg("店庆", "quillaro"));
    EXPECT_EQ(SharedStock({"host=10.0.0.5 dbname=q user=s", "店庆", "a"}).describe(),
              kSharedDescription.arg("店庆", "10.0.0.5"));
    SharedStock withPassword({"postgresql://s:secret@db.example/q", "店庆", "a"});
    EXPECT_FALSE(withPassword.describe().contains("secret"));
    // Such a stock never reaches the server, and says why.
    const SharedResult<Campaign> r = withPassword.campaign();
    EXPECT_FALSE(r);
    EXPECT_EQ(r.error, kSharedPasswordInConnection);
}

TEST(SharedStockSettings, UnitsLeftFollowTheMode) {
    Campaign c = MakeCampaign({3, 2, 0, 0, 0, 0, 0, 1});
    c.prizes[0].won = 1;
    c.prizes[7].won = 1;
    EXPECT_EQ(c.unitsLeft(), 4);
    c.mode = DrawMode::ByProbability;
    EXPECT_EQ(c.unitsLeft(), 6);
}

// ---- Against the server

class SharedStockTest : public test::DatabaseTest {
protected:
    QString value(const QString& sql) const { return server->value(db, sql); }
    qint64 number(const QString& sql) const { return value(sql).toLongLong(); }
};

TEST_F(SharedStockTest, TheFirstStationMakesTheCampaignTheNextGetsIt) {
    SharedStock first(settings("一号台"));
    const Campaign local = MakeCampaign({1, 2, 4, 8, 10, 15, 20, 50}, DrawMode::ByQuantity);
    const SharedResult<Campaign> made = first.join(local);
    ASSERT_TRUE(made) << made.error.toStdString();
    EXPECT_TRUE(first.connected());
    EXPECT_EQ(made.value->name, QStringLiteral("夏季抽奖"));
    EXPECT_EQ(Quantities(*made.value), Quantities(local));
    EXPECT_EQ(made.value->prizes[2].name, QStringLiteral("奖品3"));
    EXPECT_EQ(value("SELECT max(version) FROM quillaro_schema"), "1");

    SharedStock second(settings("二号台"));
    const SharedResult<Campaign> joined =
        second.join(MakeCampaign({9, 9, 9, 9, 9, 9, 9, 9}, DrawMode::ByProbability, {"别的"}));
    ASSERT_TRUE(joined) << joined.error.toStdString();
    EXPECT_EQ(joined.value->mode, DrawMode::ByQuantity);
    EXPECT_EQ(Quantities(*joined.value), Quantities(local));
    EXPECT_EQ(joined.value->prizes[0].name, QStringLiteral("奖品1"));
    EXPECT_EQ(number("SELECT count(*) FROM campaigns"), 1);

    // Another campaign on the same server stands apart.
    SharedStock other(settings("三号台", "店庆"));
    ASSERT_TRUE(other.join(MakeCampaign({5, 0, 0, 0, 0, 0, 0, 0})));
    EXPECT_EQ(other.campaign().value->prizes[0].quantity, 5);
    EXPECT_EQ(second.campaign().value->prizes[0].quantity, 1);
}

TEST_F(SharedStockTest, TwoStationsJoiningAFreshServerAtOnceMakeOneCampaign) {
    for (int round = 0; round < 3; ++round) {
        if (round > 0)
            db = server->createDatabase();
        std::latch go(2);
        SharedResult<Campaign> results[2];
        std::thread stations[2];
        for (int i = 0; i < 2; ++i) {
            stations[i] = std::thread([&, i] {
                SharedStock stock(settings(QStringLiteral("台%1").arg(i)));
                go.arrive_and_wait();
                results[i] = stock.join(MakeCampaign({i + 1, 0, 0, 0, 0, 0, 0, 0}));
            });
        }
        for (std::thread& t : stations)
            t.join();
        ASSERT_TRUE(results[0]) << results[0].error.toStdString();
        ASSERT_TRUE(results[1]) << results[1].error.toStdString();
        EXPECT_EQ(results[0].value->prizes[0].quantity, results[1].value->prizes[0].quantity);
        EXPECT_EQ(number("SELECT count(*) FROM campaigns"), 1);
        EXPECT_EQ(number("SELECT count(*) FROM prizes"), 8);
        EXPECT_EQ(number("SELECT count(*) FROM quillaro_schema"), 1);
    }
}

TEST_F(SharedStockTest, TwoStationsEmptyTheBoxTogetherWithoutAUnitTwice) {
    const std::array<qint64, 8> quantities{3, 0, 2, 5, 0, 0, 0, 0};
    {
        SharedStock organiser(settings("组织者"));
        ASSERT_TRUE(organiser.join(MakeCampaign(quantities)));
    }
    std::vector<SharedLanding> landings[2];
    QString errors[2];
    std::latch go(2);
    std::thread stations[2];
    for (int i = 0; i < 2; ++i) {
        stations[i] = std::thread([&, i] {
            SharedStock stock(settings(QStringLiteral("台%1").arg(i)));
            go.arrive_and_wait();
            for (int32_t seed = 1000 * i;; ++seed) {
                const SharedResult<SharedLanding> r = stock.claim(seed);
                if (!r) {
                    errors[i] = r.error;
                    return;
                }
                if (r.value->slot == 0)
                    return;
                landings[i].push_back(*r.value);
            }
        });
    }
    for (std::thread& t : stations)
        t.join();
    EXPECT_TRUE(errors[0].isEmpty()) << errors[0].toStdString();
    EXPECT_TRUE(errors[1].isEmpty()) << errors[1].toStdString();

    std::vector<SharedLanding> all = landings[0];
    all.insert(all.end(), landings[1].begin(), landings[1].end());
    ASSERT_EQ(all.size(), 10u);
    std::array<QList<qint64>, 8> wonAfter;
    QList<qint64> unitsLeft;
    QSet<QString> claims;
    for (const SharedLanding& l : all) {
        wonAfter[l.slot - 1].append(l.wonAfter);
        unitsLeft.append(l.unitsLeft);
        claims.insert(l.claimId);
    }
    // Each unit once: slot N's landings counted 1, 2 … its quantity, and
    // the campaign's units left 9, 8 … 0.
    for (size_t i = 0; i < 8; ++i) {
        std::sort(wonAfter[i].begin(), wonAfter[i].end());
        QList<qint64> expected;
        for (qint64 n = 1; n <= quantities[i]; ++n)
            expected.append(n);
        EXPECT_EQ(wonAfter[i], expected) << "slot " << i + 1;
    }
    std::sort(unitsLeft.begin(), unitsLeft.end());
    EXPECT_EQ(unitsLeft, (QList<qint64>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(claims.size(), 10);
    EXPECT_EQ(number("SELECT count(*) FROM prizes WHERE won <> quantity"), 0);
    EXPECT_EQ(number("SELECT count(*) FROM journal WHERE kind = 'win'"), 10);
    EXPECT_EQ(number("SELECT count(DISTINCT claim_id) FROM journal"), 10);
}

TEST_F(SharedStockTest, AClaimDrawsWhatTheLocalDrawWouldFromTheSameBox) {
    SharedStock stock(settings("一号台"));
    ASSERT_TRUE(stock.join(MakeCampaign({1, 2, 4, 8, 10, 15, 20, 50})));
    for (int32_t seed : {0, 1, 77, -5, 123456789, std::numeric_limits<int32_t>::min(), 99, 4242, 31337, -1}) {
        const Campaign before = *stock.campaign().value;
        PrizePool pool;
        for (size_t i = 0; i < 8; ++i)
            pool.units[i] = before.prizes[i].quantity - before.prizes[i].won;
        int32_t state = seed;
        const int expected = DrawSlotFromPool(pool, state);
        const SharedResult<SharedLanding> r = stock.claim(seed);
        ASSERT_TRUE(r) << r.error.toStdString();
        EXPECT_EQ(r.value->slot, expected) << "seed " << seed;
        EXPECT_EQ(r.value->unitsLeft, before.unitsLeft() - 1);
        EXPECT_EQ(r.value->prizeName, before.prizes[expected - 1].name);
        EXPECT_EQ(r.value->wonAfter, before.prizes[expected - 1].won + 1);
    }
}

TEST_F(SharedStockTest, TheDatabaseItselfKeepsWonWithinQuantity) {
    SharedStock stock(settings("一号台"));
    ASSERT_TRUE(stock.join(MakeCampaign({2, 1, 0, 0, 0, 0, 0, 0})));
    const std::optional<QString> tooMany = server->exec(db, "UPDATE prizes SET won = quantity + 1 WHERE slot = 1");
    ASSERT_TRUE(tooMany.has_value());
    EXPECT_TRUE(tooMany->contains("won_within_quantity")) << tooMany->toStdString();
    EXPECT_TRUE(server->exec(db, "UPDATE prizes SET quantity = 0, won = 0 WHERE slot = 1") == std::nullopt);
    EXPECT_TRUE(server->exec(db, "UPDATE prizes SET won = -1 WHERE slot = 2").has_value());

    // By probability won may pass quantity; back to quantity mode it may not.
    ASSERT_EQ(server->exec(db, "UPDATE campaigns SET mode = 'probability'"), std::nullopt);
    ASSERT_EQ(server->exec(db, "UPDATE prizes SET won = 5 WHERE slot = 2"), std::nullopt);
    const std::optional<QString> back = server->exec(db, "UPDATE campaigns SET mode = 'quantity'");
    ASSERT_TRUE(back.has_value());
    EXPECT_TRUE(back->contains("won_within_quantity")) << back->toStdString();
    EXPECT_EQ(value("SELECT mode FROM campaigns"), "probability");
}

TEST_F(SharedStockTest, ProbabilityClaimsRecordTheLocalDrawWithoutACap) {
    SharedStock stock(settings("一号台"));
    ASSERT_TRUE(stock.join(MakeCampaign({1, 3, 0, 0, 0, 0, 0, 0}, DrawMode::ByProbability)));
    for (int i = 1; i <= 3; ++i) {
        const SharedResult<SharedLanding> r = stock.claim(i, 1);
        ASSERT_TRUE(r) << r.error.toStdString();
        EXPECT_EQ(r.value->slot, 1);
        EXPECT_EQ(r.value->wonAfter, i);
        EXPECT_EQ(r.value->unitsLeft, 0);
    }
    // Slot 0: drawn here from the quantities.
    const SharedResult<SharedLanding> drawn = stock.claim(7, 0);
    ASSERT_TRUE(drawn);
    EXPECT_TRUE(drawn.value->slot == 1 || drawn.value->slot == 2);
    // A slot that is none is refused, and nothing is written.
    const SharedResult<SharedLanding> bad = stock.claim(7, 9);
    EXPECT_FALSE(bad);
    EXPECT_EQ(bad.error, reasons::kNoSuchSlot);
    EXPECT_EQ(number("SELECT count(*) FROM journal"), 4);
    EXPECT_EQ(number("SELECT count(*) FROM journal WHERE units_left IS NULL AND mode = 'probability'"), 4);
    EXPECT_EQ(stock.campaign().value->prizes[0].won, drawn.value->slot == 1 ? 4 : 3);
}

TEST_F(SharedStockTest, AnEmptyBoxGivesSlotZeroAndWritesNothing) {
    SharedStock stock(settings("一号台"));
    ASSERT_TRUE(stock.join(MakeCampaign({1, 0, 0, 0, 0, 0, 0, 0})));
    ASSERT_EQ(stock.claim(5).value->slot, 1);
    const SharedResult<SharedLanding> empty = stock.claim(6);
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty.value->slot, 0);
    EXPECT_EQ(number("SELECT count(*) FROM journal"), 1);
}

TEST_F(SharedStockTest, UndoTakesBackOnlyThisStationsLastLanding) {
    SharedStock a(settings("一号台"));
    SharedStock b(settings("二号台"));
    ASSERT_TRUE(a.join(MakeCampaign({5, 5, 5, 5, 0, 0, 0, 0})));
    ASSERT_TRUE(b.join(Campaign{}));
    const SharedLanding a1 = *a.claim(1).value;
    const SharedLanding a2 = *a.claim(2).value;
    const SharedLanding b1 = *b.claim(3).value;
    StationWins aWins{};
    aWins[a1.slot - 1] += 1;
    aWins[a2.slot - 1] += 1;
    EXPECT_EQ(*a.stationWins().value, aWins);

    const SharedResult<int> undone = a.undoLast();
    ASSERT_TRUE(undone) << undone.error.toStdString();
    EXPECT_EQ(*undone.value, a2.slot);
    aWins[a2.slot - 1] -= 1;
    EXPECT_EQ(*a.stationWins().value, aWins);
    EXPECT_EQ(value("SELECT undoes = (SELECT id FROM journal WHERE claim_id = '" + a2.claimId +
                    "') FROM journal WHERE kind = 'undo'"),
              "t");
    EXPECT_EQ(number(QStringLiteral("SELECT won FROM prizes WHERE slot = %1").arg(b1.slot)),
              (b1.slot == a1.slot) + 1);

    EXPECT_EQ(*a.undoLast().value, a1.slot);
    EXPECT_EQ(*a.undoLast().value, 0);  // nothing of a's is left; b's landing stays
    EXPECT_EQ(number("SELECT sum(won) FROM prizes"), 1);
    StationWins bWins{};
    bWins[b1.slot - 1] = 1;
    EXPECT_EQ(*b.stationWins().value, bWins);
    EXPECT_EQ(number("SELECT count(*) FROM journal WHERE kind = 'undo' AND station = '一号台'"), 2);
}

TEST_F(SharedStockTest, ClearingEmptiesTheResultsForEveryStationAndEndsTheirUndo) {
    SharedStock a(settings("一号台"));
    SharedStock b(settings("二号台"));
    ASSERT_TRUE(a.join(MakeCampaign({2, 2, 0, 0, 0, 0, 0, 0})));
    ASSERT_TRUE(b.join(Campaign{}));
    ASSERT_TRUE(a.claim(1));
    ASSERT_TRUE(b.claim(2));
    const SharedResult<bool> cleared = b.clear();
    ASSERT_TRUE(cleared) << cleared.error.toStdString();
    EXPECT_EQ(Won(*a.campaign().value), (std::array<qint64, 8>{}));
    EXPECT_EQ(*a.stationWins().value, StationWins{});
    EXPECT_EQ(*a.undoLast().value, 0);
    EXPECT_EQ(value("SELECT station || ' ' || coalesce(slot::text, 'null') || ' ' || units_left FROM journal "
                    "WHERE kind = 'clear'"),
              "二号台 null 4");
    // The box is full again.
    for (int32_t seed = 0; seed < 4; ++seed)
        ASSERT_NE(a.claim(seed).value->slot, 0);
    EXPECT_EQ(a.claim(9).value->slot, 0);
}

TEST_F(SharedStockTest, PrizeSettingsAreSharedAndNeverBelowWhatIsWon) {
    SharedStock a(settings("一号台"));
    SharedStock b(settings("二号台"));
    ASSERT_TRUE(a.join(MakeCampaign({3, 0, 0, 0, 0, 0, 0, 0})));
    for (int32_t seed = 0; seed < 3; ++seed)
        ASSERT_EQ(a.claim(seed).value->slot, 1);

    std::array<QString, 8> names{"电视机", "电饭煲"};
    const SharedResult<bool> below = b.savePrizes(names, {2, 5, 0, 0, 0, 0, 0, 0}, DrawMode::ByQuantity);
    EXPECT_FALSE(below);
    EXPECT_EQ(below.error, kSharedQuantityBelowWon.arg("1（电视机）").arg(2).arg(3));
    EXPECT_EQ(a.campaign().value->prizes[0].name, QStringLiteral("奖品1"));  // nothing changed

    const SharedResult<bool> saved = b.savePrizes(names, {3, 5, 0, 0, 0, 0, 0, 0}, DrawMode::ByQuantity);
    ASSERT_TRUE(saved) << saved.error.toStdString();
    const Campaign seen = *a.campaign().value;
    EXPECT_EQ(seen.prizes[0].name, QStringLiteral("电视机"));
    EXPECT_EQ(seen.prizes[1].quantity, 5);
    EXPECT_EQ(seen.unitsLeft(), 5);

    // By probability the quantities are weights; back by quantity the cap holds again.
    ASSERT_TRUE(b.savePrizes(names, {0, 1, 0, 0, 0, 0, 0, 0}, DrawMode::ByProbability));
    EXPECT_EQ(a.campaign().value->mode, DrawMode::ByProbability);
    EXPECT_FALSE(b.savePrizes(names, {0, 1, 0, 0, 0, 0, 0, 0}, DrawMode::ByQuantity));
    ASSERT_TRUE(b.savePrizes(names, {4, 1, 0, 0, 0, 0, 0, 0}, DrawMode::ByQuantity));
    EXPECT_EQ(a.campaign().value->unitsLeft(), 2);

    EXPECT_EQ(b.savePrizes(names, {-1, 0, 0, 0, 0, 0, 0, 0}, DrawMode::ByQuantity).error, kUnitCountInvalidMessage);
}

TEST_F(SharedStockTest, HostileNamesAreKeptAsPlainText) {
    const std::array<QString, 8> names{
        "'); DROP TABLE prizes; --", "\"quoted\"", "a;b;c", "back\\slash", "奖品'一'", "$1", "{\"x\",NULL}", "  "};
    SharedStock a(settings("'); DROP TABLE journal; --", "活动'); DROP TABLE campaigns; --"));
    ASSERT_TRUE(a.join(MakeCampaign({1, 1, 1, 1, 1, 1, 1, 1}, DrawMode::ByQuantity, names)));
    SharedStock b(settings("二号台", "活动'); DROP TABLE campaigns; --"));
    const Campaign seen = *b.join(Campaign{}).value;
    for (size_t i = 0; i < 8; ++i)
        EXPECT_EQ(seen.prizes[i].name, names[i]);
    const SharedLanding landing = *a.claim(3).value;
    EXPECT_EQ(landing.prizeName, names[landing.slot - 1]);
    ASSERT_TRUE(b.savePrizes(names, {1, 1, 1, 1, 1, 1, 1, 1}, DrawMode::ByQuantity));
    EXPECT_EQ(number("SELECT count(*) FROM journal WHERE station = '''); DROP TABLE journal; --'"), 1);
    EXPECT_EQ(number("SELECT count(*) FROM prizes"), 8);
    EXPECT_EQ(value("SELECT name FROM campaigns"), "活动'); DROP TABLE campaigns; --");
}

TEST_F(SharedStockTest, AStoppedServerFailsTheClaimAndItWorksWhenBack) {
    SharedStock stock(settings("一号台"), 2s);
    ASSERT_TRUE(stock.join(MakeCampaign({5, 0, 0, 0, 0, 0, 0, 0})));
    ASSERT_TRUE(server->stop());
    const auto t0 = Clock::now();
    const SharedResult<SharedLanding> r = stock.claim(1);
    EXPECT_LT(Clock::now() - t0, 4s);
    EXPECT_FALSE(r);
    EXPECT_FALSE(r.error.isEmpty());
    EXPECT_FALSE(r.error.contains(u'\n'));
    EXPECT_FALSE(stock.connected());

    ASSERT_TRUE(server->start());
    const SharedResult<SharedLanding> again = stock.claim(1);
    ASSERT_TRUE(again) << again.error.toStdString();
    EXPECT_EQ(again.value->wonAfter, 1);
    EXPECT_EQ(number("SELECT count(*) FROM journal"), 1);

    // A restart between two calls: the stale connection is found out and
    // replaced within the same call.
    ASSERT_TRUE(server->stop());
    ASSERT_TRUE(server->start());
    const SharedResult<SharedLanding> afterRestart = stock.claim(2);
    ASSERT_TRUE(afterRestart) << afterRestart.error.toStdString();
    EXPECT_EQ(number("SELECT count(*) FROM journal"), 2);
}

TEST_F(SharedStockTest, AFrozenServerFailsWithinTheTimeout) {
    SharedStock connectedStation(settings("一号台"), 1s);
    ASSERT_TRUE(connectedStation.join(MakeCampaign({5, 0, 0, 0, 0, 0, 0, 0})));
    SharedStock newStation(settings("二号台"), 1s);
    server->freeze();
    for (SharedStock* stock : {&connectedStation, &newStation}) {
        const auto t0 = Clock::now();
        const SharedResult<SharedLanding> r = stock->claim(1);
        const auto elapsed = Clock::now() - t0;
        EXPECT_FALSE(r);
        EXPECT_EQ(r.error, kSharedNoAnswer.arg(1));
        EXPECT_GE(elapsed, 900ms);
        EXPECT_LT(elapsed, 3s);  // a hang test, not a timing test
        EXPECT_FALSE(stock->connected());
    }
    server->thaw();
    const SharedResult<SharedLanding> r = connectedStation.claim(1);
    ASSERT_TRUE(r) << r.error.toStdString();
    EXPECT_EQ(r.value->wonAfter, 1);
    EXPECT_EQ(number("SELECT count(*) FROM journal"), 1);
    EXPECT_EQ(number("SELECT won FROM prizes WHERE slot = 1"), 1);
}

TEST_F(SharedStockTest, ALandingWhoseCommitWasNotHeardIsReturnedNotDrawnAgain) {
    SharedStock stock(settings("一号台"));
    ASSERT_TRUE(stock.join(MakeCampaign({2, 3, 0, 0, 0, 0, 0, 0})));
    stock.loseNextCommitAnswerForTesting();
    const SharedResult<SharedLanding> lost = stock.claim(11);
    EXPECT_FALSE(lost);
    EXPECT_FALSE(stock.connected());

    const SharedResult<SharedLanding> found = stock.claim(12);
    ASSERT_TRUE(found) << found.error.toStdString();
    EXPECT_EQ(number("SELECT count(*) FROM journal"), 1);
    EXPECT_EQ(number("SELECT sum(won) FROM prizes"), 1);
    EXPECT_EQ(value("SELECT claim_id FROM journal"), found.value->claimId);
    EXPECT_EQ(found.value->wonAfter, 1);
    EXPECT_EQ(found.value->unitsLeft, 4);
    EXPECT_EQ(found.value->prizeName, QStringLiteral("奖品%1").arg(found.value->slot));

    // Then the draw goes on as usual.
    const SharedResult<SharedLanding> next = stock.claim(13);
    ASSERT_TRUE(next);
    EXPECT_NE(next.value->claimId, found.value->claimId);
    EXPECT_EQ(next.value->unitsLeft, 3);
    EXPECT_EQ(number("SELECT count(*) FROM journal"), 2);
}

TEST_F(SharedStockTest, ALandingRolledBackUnheardIsDrawnAfresh) {
    SharedStock stock(settings("一号台"));
    ASSERT_TRUE(stock.join(MakeCampaign({2, 3, 0, 0, 0, 0, 0, 0})));
    stock.dropBeforeNextCommitForTesting();
    EXPECT_FALSE(stock.claim(11));
    const SharedResult<SharedLanding> fresh = stock.claim(12);
    ASSERT_TRUE(fresh) << fresh.error.toStdString();
    EXPECT_EQ(fresh.value->unitsLeft, 4);
    EXPECT_EQ(number("SELECT count(*) FROM journal"), 1);
    EXPECT_EQ(value("SELECT claim_id FROM journal"), fresh.value->claimId);
    EXPECT_EQ(number("SELECT sum(won) FROM prizes"), 1);
}

TEST_F(SharedStockTest, TheRolesGiveAStationTheDrawAndAnOrganiserTheSettings) {
    {
        SharedStock owner(settings("管理员", "准备"));
        ASSERT_TRUE(owner.join(MakeCampaign({1, 0, 0, 0, 0, 0, 0, 0})));  // the tables
    }
    QFile roles(QStringLiteral(QUILLARO_SHARED_ROLES_SQL));
    ASSERT_TRUE(roles.open(QIODevice::ReadOnly));
    const QString rolesSql = QString::fromUtf8(roles.readAll());
    ASSERT_EQ(server->exec(db, rolesSql), std::nullopt);
    ASSERT_EQ(server->exec(db, rolesSql), std::nullopt);  // again: changes nothing
    const QString station = "station_" + db, organiser = "organiser_" + db;
    ASSERT_EQ(server->exec(db, QStringLiteral("CREATE ROLE %1 LOGIN IN ROLE quillaro_station;"
                                              "CREATE ROLE %2 LOGIN IN ROLE quillaro_organiser")
                                   .arg(station, organiser)),
              std::nullopt);
    const auto as = [&](const QString& role, const QString& campaign) {
        return SharedStockSettings{server->conninfo(db).replace("user=postgres", "user=" + role), campaign, role};
    };

    SharedStock hall(as(station, "店庆"));
    EXPECT_FALSE(hall.join(MakeCampaign({3, 0, 0, 0, 0, 0, 0, 0})));  // may not make campaigns
    SharedStock office(as(organiser, "店庆"));
    const SharedResult<Campaign> made = office.join(MakeCampaign({3, 0, 0, 0, 0, 0, 0, 0}));
    ASSERT_TRUE(made) << made.error.toStdString();
    ASSERT_TRUE(hall.join(Campaign{}));
    const SharedResult<SharedLanding> won = hall.claim(1);
    ASSERT_TRUE(won) << won.error.toStdString();
    ASSERT_TRUE(hall.claim(2));
    EXPECT_EQ(*hall.undoLast().value, 1);
    EXPECT_EQ(hall.stationWins().value->at(0), 1);
    ASSERT_TRUE(hall.clear());
    EXPECT_FALSE(hall.savePrizes({"x"}, {9, 0, 0, 0, 0, 0, 0, 0}, DrawMode::ByQuantity));
    const SharedResult<bool> saved = office.savePrizes({"x"}, {9, 0, 0, 0, 0, 0, 0, 0}, DrawMode::ByProbability);
    ASSERT_TRUE(saved) << saved.error.toStdString();
    EXPECT_EQ(hall.campaign().value->prizes[0].quantity, 9);
}

}  // namespace

// A primary with a hot standby streaming from it; the stations' string names
// both and asks for the one that takes writes. The primary goes: presses
// fail until the standby is promoted, then the stock goes on where it was.
TEST(SharedStockFailover, APromotedStandbyTakesOverTheStock) {
    test::PostgresServer primary;
    if (primary.missing())
        GTEST_SKIP() << primary.reason().toStdString();
    ASSERT_TRUE(primary.running()) << primary.reason().toStdString();
    test::PostgresServer standby(primary);
    ASSERT_TRUE(standby.running()) << standby.reason().toStdString();
    const QString both = QStringLiteral("host=%1,%2 port=%3,%4 dbname=postgres user=postgres target_session_attrs=read-write")
                             .arg(primary.socketDir(), standby.socketDir())
                             .arg(primary.port())
                             .arg(standby.port());
    SharedStock stock(SharedStockSettings{both, QStringLiteral("店庆"), QStringLiteral("一号台")}, 3s);
    ASSERT_TRUE(stock.join(MakeCampaign({5, 0, 0, 0, 0, 0, 0, 0})));
    ASSERT_TRUE(stock.claim(1));
    // The win has reached the standby.
    const auto replicated = [&standby] {
        return standby.value(QStringLiteral("postgres"), QStringLiteral("SELECT sum(won) FROM prizes")) == u"1";
    };
    for (int i = 0; i < 100 && !replicated(); ++i)
        std::this_thread::sleep_for(50ms);
    ASSERT_TRUE(replicated());

    ASSERT_TRUE(primary.stop());
    const SharedResult<SharedLanding> meanwhile = stock.claim(2);
    EXPECT_FALSE(meanwhile) << "a standby that only reads took a landing";
    ASSERT_TRUE(standby.promote());
    const SharedResult<SharedLanding> after = stock.claim(3);
    ASSERT_TRUE(after) << after.error.toStdString();
    EXPECT_EQ(after.value->wonAfter, 2);
    EXPECT_EQ(standby.value(QStringLiteral("postgres"), QStringLiteral("SELECT count(*) FROM journal")), u"2");
}
