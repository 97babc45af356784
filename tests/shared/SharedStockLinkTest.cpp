// The shared stock on its own thread: answers come back as signals on the
// caller's thread, and the link stops within its timeout even when the
// server hangs.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QThread>
#include <chrono>

#include "core/shared/SharedStockLink.h"
#include "core/text/Messages.h"
#include "support/DatabaseTest.h"

using namespace quillaro;
using namespace std::chrono_literals;

namespace {

class SharedStockLinkTest : public test::DatabaseTest {
protected:
    SharedStockSettings settings() const { return DatabaseTest::settings(QStringLiteral("一号台"), QStringLiteral("店庆")); }
};

Campaign TwoUnits() {
    Campaign c;
    c.prizes[0] = {QStringLiteral("电视机"), 2, 0};
    return c;
}

TEST_F(SharedStockLinkTest, AnswersArriveAsSignalsOnTheCallersThread) {
    SharedStockLink link(settings());
    QSignalSpy connection(&link, &SharedStockLink::connectionChanged);
    QSignalSpy joined(&link, &SharedStockLink::joined);
    QSignalSpy claimed(&link, &SharedStockLink::claimed);
    QSignalSpy refreshed(&link, &SharedStockLink::refreshed);
    QThread* callerThread = QThread::currentThread();
    bool onCallerThread = false;
    QObject::connect(&link, &SharedStockLink::claimed, &link,
                     [&] { onCallerThread = QThread::currentThread() == callerThread; });

    link.requestJoin(TwoUnits());
    link.requestClaim(1, 0);
    link.requestClaim(2, 0);
    link.requestClaim(3, 0);
    link.requestRefresh();
    ASSERT_TRUE(refreshed.wait(10000));
    ASSERT_EQ(joined.size(), 1);
    EXPECT_TRUE(joined[0][0].value<SharedResult<Campaign>>());
    ASSERT_EQ(claimed.size(), 3);
    EXPECT_TRUE(onCallerThread);
    EXPECT_EQ(claimed[0][0].value<SharedResult<SharedLanding>>().value->slot, 1);
    EXPECT_EQ(claimed[1][0].value<SharedResult<SharedLanding>>().value->unitsLeft, 0);
    EXPECT_EQ(claimed[2][0].value<SharedResult<SharedLanding>>().value->slot, 0);  // the box is empty
    const auto campaign = refreshed[0][0].value<SharedResult<Campaign>>();
    const auto wins = refreshed[0][1].value<SharedResult<StationWins>>();
    EXPECT_EQ(campaign.value->prizes[0].won, 2);
    EXPECT_EQ(wins.value->at(0), 2);
    ASSERT_EQ(connection.size(), 1);
    EXPECT_TRUE(connection[0][0].toBool());
    EXPECT_EQ(connection[0][1].toString(), kSharedDescription.arg(QStringLiteral("店庆"), server->conninfo().section(' ', 0, 0).mid(5)));

    QSignalSpy undone(&link, &SharedStockLink::undone);
    QSignalSpy cleared(&link, &SharedStockLink::clearedCampaign);
    QSignalSpy saved(&link, &SharedStockLink::prizesSaved);
    link.requestUndo();
    link.requestClear();
    link.requestSavePrizes({QStringLiteral("冰箱")}, {1, 0, 0, 0, 0, 0, 0, 0}, DrawMode::ByQuantity);
    ASSERT_TRUE(saved.wait(10000));
    EXPECT_EQ(*undone[0][0].value<SharedResult<int>>().value, 1);
    EXPECT_TRUE(cleared[0][0].value<SharedResult<bool>>());
    EXPECT_TRUE(saved[0][0].value<SharedResult<bool>>());

    // One call waited for.
    const SharedResult<Campaign> now = link.runNow([](SharedStock& stock) { return stock.campaign(); });
    ASSERT_TRUE(now);
    EXPECT_EQ(now.value->prizes[0].name, QStringLiteral("冰箱"));
}

TEST_F(SharedStockLinkTest, TheConnectionGoingDownIsSaidWithItsReason) {
    SharedStockLink link(settings(), 1s);
    QSignalSpy connection(&link, &SharedStockLink::connectionChanged);
    ASSERT_TRUE(link.runNow([](SharedStock& stock) { return stock.join(TwoUnits()); }));
    server->freeze();
    const SharedResult<Campaign> r = link.runNow([](SharedStock& stock) { return stock.campaign(); });
    server->thaw();
    EXPECT_FALSE(r);
    while (connection.size() < 2 && connection.wait(5000)) {
    }
    ASSERT_EQ(connection.size(), 2);
    EXPECT_FALSE(connection[1][0].toBool());
    EXPECT_EQ(connection[1][1].toString(), kSharedNoAnswer.arg(1));
}

TEST_F(SharedStockLinkTest, ALinkStopsWithinItsTimeoutWhileTheServerHangs) {
    using Clock = std::chrono::steady_clock;
    auto link = std::make_unique<SharedStockLink>(settings(), 1s);
    ASSERT_TRUE(link->runNow([](SharedStock& stock) { return stock.join(TwoUnits()); }));
    server->freeze();
    for (int32_t seed = 0; seed < 5; ++seed)
        link->requestClaim(seed, 0);
    QThread::msleep(100);  // the first claim is under way
    const auto t0 = Clock::now();
    link.reset();
    EXPECT_LT(Clock::now() - t0, 3s);
    server->thaw();
}

}  // namespace
