// Stations drawing from one shared campaign on a real throw-away PostgreSQL
// server: the program's own window on each station's event folder, the stop
// press asking the server while the wheel rolls on, the landing after the
// server's commit, and a server that is away.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QTest>

#include "core/draw/DrawRecords.h"
#include "core/store/ResultsStore.h"
#include "core/text/Messages.h"
#include "gui/console/ConsoleWindow.h"
#include "gui/dialogs/PrizeSettingsWindow.h"
#include "gui/dialogs/ResultsWindow.h"
#include "support/DatabaseTest.h"
#include "support/ProgramStage.h"

using namespace quillaro;
using quillaro::test::ProgramStage;
using quillaro::test::StageSetup;

namespace {

class StationDraw : public test::DatabaseTest {
protected:
    // A station's config.a: its own prizes, and the campaign on this test's server.
    QString config(const QString& prizes, const QString& connection) const {
        return QStringLiteral("[zbt]\n%1\n共享库存=%2\n活动名称=店庆\n站点名称=%3\n禁用特效=真\n")
            .arg(prizes, connection.isNull() ? server->conninfo(db) : connection, QString::number(++stations_));
    }
    std::unique_ptr<ProgramStage> station(const QString& prizes, const QString& connection = QString()) {
        return std::make_unique<ProgramStage>(StageSetup{.config = config(prizes, connection)});
    }
    static bool joined(ProgramStage& s) {
        return QTest::qWaitFor([&s] { return s.context().stock->campaign().has_value(); }, 10000);
    }
    QString serverValue(const QString& sql) const { return server->value(db, sql); }

    mutable int stations_ = 0;
};

// Start and stop; the answer of the server, then the landing: the slot, 0
// when none came (a message instead).
int Draw(ProgramStage& s) {
    const qsizetype messagesBefore = s.host.messages.size();
    s.pressStart();
    if (!s.model().rolling())
        return 0;
    s.pressStop();
    (void)QTest::qWaitFor([&s, messagesBefore] {
        return s.model().phase() == DrawPhase::Landed || s.host.messages.size() > messagesBefore;
    }, 10000);
    return s.model().phase() == DrawPhase::Landed ? s.draw().HighlightSlot : 0;
}

}  // namespace

TEST_F(StationDraw, TwoStationsShareOneStockUntilItIsEmpty) {
    auto a = station(QStringLiteral("一=2\n二=1\n名称一=电视机\n名称二=电饭煲"));
    ASSERT_TRUE(joined(*a));
    // The second station had its own prizes: the campaign's replace them.
    auto b = station(QStringLiteral("一=100\n名称一=自己的"));
    ASSERT_TRUE(joined(*b));
    EXPECT_EQ(b->config(QStringLiteral("一")), QStringLiteral("2"));
    EXPECT_EQ(b->config(QStringLiteral("二")), QStringLiteral("1"));
    EXPECT_EQ(b->config(QStringLiteral("名称一")), QStringLiteral("电视机"));

    std::array<int, 3> won{};
    int landings = 0;
    for (int round = 0; round < 2; ++round) {
        for (ProgramStage* s : {a.get(), b.get()}) {
            const int slot = Draw(*s);
            if (slot >= 1 && slot <= 2) {
                ++won[slot];
                ++landings;
            }
        }
    }
    EXPECT_EQ(landings, 3);
    EXPECT_EQ(won[1], 2);
    EXPECT_EQ(won[2], 1);
    // The box is empty for both now: the stop press says so, and the
    // wheel goes on rolling as with an empty box of its own.
    EXPECT_EQ(a->host.messages.size() + b->host.messages.size(), 1);
    const QList<ScriptedHost::Message> all = a->host.messages + b->host.messages;
    EXPECT_EQ(all.back().text, kEmptyBoxMessage);
    EXPECT_EQ(serverValue(QStringLiteral("SELECT sum(won) FROM prizes")), QStringLiteral("3"));

    // Each station's own files record its own landings.
    const auto ownWins = [](ProgramStage& s) {
        int sum = 0;
        for (const QString& w : ResultsStore(s.context().files).ReadWonCounts())
            sum += w.toInt();
        return sum;
    };
    EXPECT_EQ(ownWins(*a) + ownWins(*b), 3);
    EXPECT_EQ(a->context().stock->stationWins().value_or(StationWins{})[0] +
                  a->context().stock->stationWins().value_or(StationWins{})[1],
              ownWins(*a));
}

TEST_F(StationDraw, AServerAwayLandsNothingAndTheNextPressTriesAgain) {
    auto s = station(QStringLiteral("一=5\n名称一=电视机"));
    ASSERT_TRUE(joined(*s));
    s->pressStart();
    ASSERT_TRUE(s->model().rolling());
    ASSERT_TRUE(server->stop());
    s->pressStop();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !s->host.messages.isEmpty(); }, 15000));
    EXPECT_TRUE(s->host.messages.back().text.startsWith(kSharedUnreachable)) << s->host.messages.back().text.toStdString();
    EXPECT_TRUE(s->model().rolling()) << "the wheel rolls on";
    s->tick(20);
    EXPECT_TRUE(s->model().rolling());
    EXPECT_EQ(ResultsStore(s->context().files).ReadWonCounts()[0], QString());

    ASSERT_TRUE(server->start());
    s->pressStop();
    ASSERT_TRUE(QTest::qWaitFor([&] { return s->model().phase() == DrawPhase::Landed; }, 15000));
    EXPECT_EQ(s->draw().HighlightSlot, 1);
    EXPECT_EQ(ResultsStore(s->context().files).ReadWonCounts()[0], QStringLiteral("1"));
    EXPECT_EQ(serverValue(QStringLiteral("SELECT won FROM prizes WHERE slot = 1")), QStringLiteral("1"));
}

TEST_F(StationDraw, AStationStartedWithTheServerAwayJoinsAtItsFirstPress) {
    auto first = station(QStringLiteral("一=4\n名称一=电视机"));
    ASSERT_TRUE(joined(*first));
    ASSERT_TRUE(server->stop());
    auto late = station(QStringLiteral("一=9\n名称一=别的"));
    // Told at the start.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !late->host.messages.isEmpty(); }, 15000));
    EXPECT_TRUE(late->host.messages.front().text.startsWith(kSharedUnreachable));
    ASSERT_TRUE(server->start());
    EXPECT_EQ(Draw(*late), 1);
    EXPECT_EQ(late->host.messages.size(), 1);
    // The campaign's prizes are the station's now, on the wheel as well.
    EXPECT_EQ(late->config(QStringLiteral("一")), QStringLiteral("4"));
    EXPECT_EQ(late->controls().SlotFrames[0]->caption(), QStringLiteral("电视机"));
    EXPECT_EQ(serverValue(QStringLiteral("SELECT won FROM prizes WHERE slot = 1")), QStringLiteral("1"));
}

TEST_F(StationDraw, ARehearsalNeverTouchesTheServer) {
    auto s = station(QStringLiteral("一=5\n名称一=电视机"));
    ASSERT_TRUE(joined(*s));
    s->model().setRehearsal(true);
    ASSERT_TRUE(server->stop());
    EXPECT_EQ(Draw(*s), 1);
    EXPECT_TRUE(s->host.messages.isEmpty());
    ASSERT_TRUE(server->start());
    EXPECT_EQ(serverValue(QStringLiteral("SELECT count(*) FROM journal")), QStringLiteral("0"));
}

TEST_F(StationDraw, APasswordInTheConnectionStringDrawsNothing) {
    auto s = station(QStringLiteral("一=5"), server->conninfo(db) + QStringLiteral(" password=geheim"));
    EXPECT_FALSE(s->context().stock->refusal().isEmpty());
    // Told at the start, before any press in front of the hall.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !s->host.messages.isEmpty(); }, 2000));
    EXPECT_EQ(s->host.messages.front().text, kSharedUnreachable + kSharedPasswordInConnection);
    EXPECT_EQ(Draw(*s), 0);
    ASSERT_FALSE(s->host.messages.isEmpty());
    EXPECT_EQ(s->host.messages.back().text, kSharedUnreachable + kSharedPasswordInConnection);
    EXPECT_TRUE(s->model().rolling());
    EXPECT_EQ(ResultsStore(s->context().files).ReadWonCounts()[0], QString());
}

TEST_F(StationDraw, TheOperatorsWindowsSpeakForTheWholeCampaign) {
    auto a = station(QStringLiteral("一=4\n名称一=电视机"));
    ASSERT_TRUE(joined(*a));
    auto b = station(QString());
    ASSERT_TRUE(joined(*b));
    ASSERT_EQ(Draw(*a), 1);
    ASSERT_EQ(Draw(*b), 1);
    ASSERT_EQ(Draw(*b), 1);
    // b's journal says what the campaign has left (4 - 3), and b's own total.
    {
        QFile journal(b->context().files.journalFile());
        ASSERT_TRUE(journal.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = journal.readAll().trimmed().split('\n');
        const QList<QByteArray> last = lines.back().trimmed().split(',');
        ASSERT_EQ(last.size(), 9) << lines.back().toStdString();
        EXPECT_EQ(last[6], "1");
        EXPECT_EQ(last[7], "2");
    }

    {
        // The campaign's won and left, and beside them this station's own.
        ResultsWindow results(a->window());
        ASSERT_TRUE(QTest::qWaitFor([&] { return results.wonEdit(1)->text() == QStringLiteral("3"); }, 10000))
            << results.wonEdit(1)->text().toStdString();
        EXPECT_EQ(results.leftEdit(1)->text(), QStringLiteral("1"));
        ASSERT_NE(results.stationEdit(1), nullptr);
        EXPECT_EQ(results.stationEdit(1)->text(), QStringLiteral("1"));
    }

    // Undo on b takes back b's last landing on the server too.
    b->host.inputAnswers.push_back({true, QString()});  // the (empty) password
    b->host.messageAnswers = {kAnswerOk, kAnswerOk};
    b->choose(kUndoCaption);
    EXPECT_EQ(serverValue(QStringLiteral("SELECT won FROM prizes WHERE slot = 1")), QStringLiteral("2"));
    EXPECT_EQ(ResultsStore(b->context().files).ReadWonCounts()[0], QStringLiteral("1"));

    // The prize settings of one station are every station's.
    {
        PrizeSettingsWindow settings(b->window());
        settings.countEdit(2)->setText(QStringLiteral("6"));
        settings.nameEdit(2)->setText(QStringLiteral("电饭煲"));
        settings.confirmClicked();
    }
    EXPECT_EQ(serverValue(QStringLiteral("SELECT quantity || name FROM prizes WHERE slot = 2")), QStringLiteral("6电饭煲"));
    // A quantity below what the campaign has won is refused, nothing stored.
    {
        PrizeSettingsWindow settings(b->window());
        settings.countEdit(1)->setText(QStringLiteral("1"));
        settings.confirmClicked();
        EXPECT_TRUE(b->host.messages.back().text.startsWith(kSharedUnreachable));
    }
    EXPECT_EQ(b->config(QStringLiteral("一")), QStringLiteral("4"));

    // Clearing names the campaign and clears it for every station.
    a->host.messageAnswers = {kAnswerOk};
    ResultsWindow(a->window()).clearClicked();
    EXPECT_EQ(a->host.messages.at(a->host.messages.size() - 1).text, kSharedClearQuestion.arg(QStringLiteral("店庆")));
    EXPECT_EQ(serverValue(QStringLiteral("SELECT sum(won) FROM prizes")), QStringLiteral("0"));
    EXPECT_EQ(ResultsStore(a->context().files).ReadWonCounts()[0], QStringLiteral("0"));
}

TEST_F(StationDraw, TheConsoleSaysWhichCampaignAndWhetherItIsConnected) {
    auto s = station(QStringLiteral("一=5"));
    ASSERT_TRUE(joined(*s));
    ConsoleWindow console(s->window());
    ASSERT_TRUE(QTest::qWaitFor([&] { return console.text().contains(QStringLiteral("共享库存：已连接　活动 店庆 @ ")); }, 10000))
        << console.text().toStdString();
    ASSERT_TRUE(server->stop());
    s->pressStart();
    s->pressStop();
    ASSERT_TRUE(QTest::qWaitFor([&] { return console.text().contains(QStringLiteral("共享库存：未连接（活动 店庆）")); }, 15000))
        << console.text().toStdString();
    ASSERT_TRUE(server->start());
}

TEST_F(StationDraw, TheWheelStepsOnWhileAHangingServerIsAsked) {
    auto s = station(QStringLiteral("一=5\n二=5"));
    ASSERT_TRUE(joined(*s));
    s->pressStart();
    ASSERT_TRUE(s->model().rolling());
    server->freeze();
    s->pressStop();
    // The stage's own timer goes on moving the highlight while the server
    // says nothing.
    int moves = 0;
    int last = s->draw().HighlightSlot;
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 1000) {
        QTest::qWait(20);
        if (s->draw().HighlightSlot != last) {
            ++moves;
            last = s->draw().HighlightSlot;
        }
    }
    EXPECT_GT(moves, 5);
    EXPECT_TRUE(s->host.messages.isEmpty());
    // The timeout ends the wait: nothing landed, the reason is told.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !s->host.messages.isEmpty(); }, 15000));
    EXPECT_TRUE(s->host.messages.back().text.startsWith(kSharedUnreachable));
    EXPECT_TRUE(s->model().rolling());
    server->thaw();
}
