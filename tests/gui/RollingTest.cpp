// The draw on screen, driven by the timers' ticks, presses and keys with
// the scripted host answering.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <functional>

#include "gui/stage/AppContext.h"
#include "gui/app/ProgramWindow.h"
#include "core/draw/DrawMessages.h"
#include "gui/draw/RollingDraw.h"
#include "support/ProgramStage.h"
#include "gui/widgets/DesignTimer.h"
#include "support/ScriptedHost.h"
#include "gui/widgets/Widgets.h"

using namespace quillaro;

namespace {

// A started program with eight distinct prize pictures, whose fireworks
// are counted instead of shown.
struct Stage : test::ProgramStage {
    RollingDraw* draw = nullptr;
    int fireworksShown = 0;
    int fireworksClosed = 0;

    explicit Stage(const QString& config) : ProgramStage(config, true) {
        draw = window->findChild<RollingDraw*>();
        draw->setFireworks([this] { ++fireworksShown; }, [this] { ++fireworksClosed; });
    }
    void tick(int n = 1) {
        for (int i = 0; i < n; ++i)
            emit c().stepTimer->tick();
    }
    void pressStart() { emit c().startLabel->leftButtonDown({10, 10}, 0); }
    void pressStop() { emit c().stopLabel->leftButtonDown({10, 10}, 0); }
    void key(int k) {
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
        QApplication::sendEvent(window.get(), &press);
    }
    Picture filePicture(int n) { return Picture::fromFile(dir.files().prizePicture(n)); }
    int raisedSlot() {
        int found = 0;
        for (int i = 0; i < 8; ++i)
            if (c().SlotFrames[i]->border() == PictureBox::Border::Raised)
                found = found ? -1 : i + 1;
        return found;
    }
};

// Two units of prize 2 only, drawn by quantity.
const QString kOnlyPrizeTwo = QStringLiteral("[zbt]\r\n一=0\r\n二=2\r\n三=0\r\n四=0\r\n五=0\r\n六=0\r\n七=0\r\n八=0\r\n");

}  // namespace

TEST(Rolling, HighlightRunsRoundTheSlotsInOrder) {
    Stage s(kOnlyPrizeTwo);
    s.pressStart();
    EXPECT_TRUE(s.g().RollingFlag);
    EXPECT_EQ(s.c().startStopButton->text(), QStringLiteral("停止"));
    EXPECT_TRUE(s.c().stopLabel->isVisible() || !s.c().stopLabel->isHidden());
    EXPECT_TRUE(s.c().startLabel->isHidden());
    EXPECT_EQ(s.c().stepTimer->interval(), 30);
    EXPECT_TRUE(s.c().resultPicture->picture().isEmpty());
    EXPECT_GE(s.g().StepBudget, 100000);
    EXPECT_LE(s.g().StepBudget, 130000);

    // First tick: slot 1 lit, slot 8 reloaded from its file.
    s.c().SlotFrames[7]->setPicture(Picture());
    s.tick();
    EXPECT_EQ(s.g().HighlightSlot, 1);
    EXPECT_EQ(s.raisedSlot(), 1);
    EXPECT_EQ(s.c().SlotFrames[7]->picture(), s.filePicture(8));
    EXPECT_TRUE(s.c().SlotFrames[0]->picture().isEmpty());
    EXPECT_EQ(s.c().resultPicture->picture(), s.filePicture(1));

    const int expected[] = {2, 3, 4, 5, 6, 7, 8, 1, 2};
    for (int slot : expected) {
        s.tick();
        EXPECT_EQ(s.g().HighlightSlot, slot);
        EXPECT_EQ(s.raisedSlot(), slot);
        EXPECT_EQ(s.c().resultPicture->picture(), s.filePicture(slot));
        const int left = slot == 1 ? 8 : slot - 1;
        EXPECT_EQ(s.c().SlotFrames[left - 1]->picture(), s.filePicture(left));
    }
}

TEST(Rolling, StopLandsOnTheDrawnPrizeAtTheNextStep) {
    Stage s(kOnlyPrizeTwo);
    s.pressStart();
    s.tick(5);
    ASSERT_EQ(s.g().HighlightSlot, 5);
    s.pressStop();
    EXPECT_FALSE(s.g().RollingFlag);
    EXPECT_FALSE(s.c().startStopButton->isEnabled());
    EXPECT_EQ(s.g().StepBudget, 1);
    EXPECT_EQ(s.fireworksShown, 1);
    EXPECT_EQ(s.host.soundStops, 1);
    EXPECT_FALSE(s.dir.exists("jieguo.a"));

    s.tick();
    // Slot 5 restored, slot 2 lit and showing its picture, the result too.
    EXPECT_EQ(s.c().SlotFrames[4]->picture(), s.filePicture(5));
    EXPECT_EQ(s.c().SlotFrames[4]->border(), PictureBox::Border::None);
    EXPECT_EQ(s.raisedSlot(), 2);
    EXPECT_EQ(s.c().SlotFrames[1]->picture(), s.filePicture(2));
    EXPECT_EQ(s.c().resultPicture->picture(), s.filePicture(2));
    EXPECT_EQ(s.c().startStopButton->text(), QStringLiteral("开始"));
    EXPECT_TRUE(s.c().startStopButton->isEnabled());
    EXPECT_EQ(s.c().stepTimer->interval(), 0);
    EXPECT_FALSE(s.c().startLabel->isHidden());
    EXPECT_TRUE(s.c().stopLabel->isHidden());
    EXPECT_EQ(s.host.wavesPlayed, 1);
    EXPECT_EQ(s.dir.won(2), "1");

    // Nothing more happens without a press.
    s.tick(3);
    EXPECT_EQ(s.dir.won(2), "1");
    EXPECT_EQ(s.host.wavesPlayed, 1);
}

TEST(Rolling, EmptyBoxShowsTheMessageAndChangesNothing) {
    // First run in quantity mode: no counts stored, the box is empty.
    Stage fresh(QStringLiteral("[zbt]\r\n"));
    fresh.pressStart();
    ASSERT_EQ(fresh.host.messages.size(), 1);
    EXPECT_EQ(fresh.host.messages[0].text, kEmptyBoxMessage);
    EXPECT_EQ(fresh.host.messages[0].caption, QStringLiteral("Quillaro信息提示"));
    EXPECT_EQ(fresh.host.messages[0].style, 0x40);
    EXPECT_FALSE(fresh.g().RollingFlag);
    EXPECT_TRUE(fresh.c().resultPicture->isHidden());
    EXPECT_EQ(fresh.c().startStopButton->text(), QStringLiteral("开始"));

    // Settings emptied while rolling: the stop shows the message, the wheel rolls on.
    Stage s(kOnlyPrizeTwo);
    s.pressStart();
    s.tick(3);
    s.dir.setConfig("zbt", QStringLiteral("二"), "0");
    s.pressStop();
    ASSERT_EQ(s.host.messages.size(), 1);
    EXPECT_TRUE(s.g().RollingFlag);
    EXPECT_EQ(s.c().startStopButton->text(), QStringLiteral("停止"));
    EXPECT_TRUE(s.c().startStopButton->isEnabled());
    EXPECT_TRUE(s.c().resultPicture->isHidden());
    EXPECT_EQ(s.fireworksShown, 0);
    s.tick();
    EXPECT_EQ(s.g().HighlightSlot, 4);
}

TEST(Rolling, QuantityModeCeremonyEmptiesTheBoxThenSaysSo) {
    Stage s(QStringLiteral("[zbt]\r\n一=2\r\n八=1\r\n"));
    for (int round = 0; round < 3; ++round) {
        s.key(Qt::Key_Space);
        s.tick(round + 2);
        s.key(Qt::Key_Space);
        s.tick();
        EXPECT_EQ(s.c().startStopButton->text(), QStringLiteral("开始"));
    }
    EXPECT_EQ(s.dir.won(1), "2");
    EXPECT_EQ(s.dir.won(8), "1");
    EXPECT_EQ(s.host.wavesPlayed, 3);
    s.key(Qt::Key_Return);
    ASSERT_EQ(s.host.messages.size(), 1);
    EXPECT_EQ(s.host.messages[0].text, kEmptyBoxMessage);
}

TEST(Rolling, AutomaticStopCountsEachDrawFromItsOwnStart) {
    Stage s(kOnlyPrizeTwo + QStringLiteral("自动停止=5\r\n"));
    ASSERT_EQ(s.c().autoStopEdit->text(), "5");
    s.key(Qt::Key_PageDown);
    EXPECT_EQ(s.c().autoStopTimer->interval(), 5000);
    EXPECT_TRUE(s.c().autoStopTimer->isActive());
    // Its tick stops the draw it was started for, and switches itself off.
    s.tick(4);
    emit s.c().autoStopTimer->tick();
    EXPECT_FALSE(s.g().RollingFlag);
    EXPECT_FALSE(s.c().autoStopTimer->isActive());
    s.tick();
    ASSERT_EQ(s.dir.won(2), "1");
    // A tick that finds "开始" only switches itself off.
    s.c().autoStopTimer->setInterval(5000);
    emit s.c().autoStopTimer->tick();
    EXPECT_FALSE(s.g().RollingFlag);
    EXPECT_EQ(s.c().autoStopTimer->interval(), 0);
    EXPECT_EQ(s.c().startStopButton->text(), QStringLiteral("开始"));

    // Stopped by hand, however, a draw leaves no countdown behind, and the
    // next start counts its full time afresh: what was left of the last
    // draw's five seconds never cuts the next one short.
    struct Case {
        const char* how;
        std::function<void(Stage&)> start, stop;
    };
    auto byKey = [](Stage& st) { st.key(Qt::Key_Space); };
    auto byStartLabel = [](Stage& st) { st.pressStart(); };
    auto byStopLabel = [](Stage& st) { st.pressStop(); };
    const Case cases[] = {
        {"keys", byKey, byKey},
        {"start label, stop key", byStartLabel, byKey},
        {"start key, stop label", byKey, byStopLabel},
        {"labels", byStartLabel, byStopLabel},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.how);
        Stage t(QStringLiteral("[zbt]\r\n二=9\r\n自动停止=5\r\n"));
        k.start(t);
        ASSERT_EQ(t.c().autoStopTimer->starts(), 1);
        t.tick(3);
        k.stop(t);
        EXPECT_FALSE(t.c().autoStopTimer->isActive());
        t.tick();
        ASSERT_EQ(t.dir.won(2), "1");
        k.start(t);
        EXPECT_EQ(t.c().autoStopTimer->starts(), 2);
        EXPECT_EQ(t.c().autoStopTimer->interval(), 5000);
        EXPECT_TRUE(t.c().autoStopTimer->isActive());
        // Switched to "0" meanwhile: the next draw has no countdown at all.
        t.c().autoStopEdit->setText(QStringLiteral("0"));
        k.stop(t);
        t.tick();
        k.start(t);
        EXPECT_FALSE(t.c().autoStopTimer->isActive());
        EXPECT_TRUE(t.g().RollingFlag);
    }
}

TEST(Rolling, KeysOnlyWhileThePanelIsClosedAndTheButtonEnabled) {
    Stage s(kOnlyPrizeTwo);
    s.c().panel->show();
    s.key(Qt::Key_Space);
    EXPECT_FALSE(s.g().RollingFlag);
    s.c().panel->hide();
    s.key(Qt::Key_Enter);
    EXPECT_TRUE(s.g().RollingFlag);
    s.key(Qt::Key_Space);  // stop: the button is disabled until the landing
    EXPECT_FALSE(s.c().startStopButton->isEnabled());
    s.key(Qt::Key_Space);
    EXPECT_FALSE(s.g().RollingFlag);
    EXPECT_EQ(s.host.messages.size(), 0);
    // Other keys do nothing.
    s.tick();
    s.key(Qt::Key_A);
    EXPECT_FALSE(s.g().RollingFlag);
}

TEST(Rolling, EffectsSwitchAndPressesDuringTheFireworks) {
    Stage s(QStringLiteral("[zbt]\r\n一=5\r\n"));
    s.c().effectsOffBox->setChecked(true);
    s.pressStart();
    s.pressStop();
    EXPECT_EQ(s.fireworksShown, 0);
    s.tick();
    s.c().effectsOffBox->setChecked(false);
    s.pressStart();
    s.pressStop();
    EXPECT_EQ(s.fireworksShown, 1);
    s.tick();
    // Every press closes the fireworks; a start during them starts a new draw.
    const int closedBefore = s.fireworksClosed;
    s.pressStart();
    EXPECT_EQ(s.fireworksClosed, closedBefore + 1);
    EXPECT_TRUE(s.g().RollingFlag);
}

TEST(Rolling, ASpeedThatIsNoUsableIntervalRollsAtTheDesignSpeed) {
    struct Case {
        const char* speed;
        int interval;
    };
    const Case cases[] = {
        // Read as a whole number of milliseconds from 1 to 10,000: used.
        {"1", 1}, {"45", 45}, {"10000", 10000}, {"12abc", 12}, {"2.0", 2},
        // Anything else would leave a stopped draw waiting for ever.
        {"0", 30}, {"-5", 30}, {"nan", 30}, {"abc", 30}, {"", 30},
        {"1e308", 30}, {"10001", 30}, {"2.5", 30}, {"0.4", 30},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.speed);
        Stage s(QStringLiteral("[zbt]\r\n二=9\r\n"));
        s.c().speedEdit->setText(QString::fromUtf8(k.speed));
        // Every draw lands, and the key goes on starting the next one.
        for (int round = 1; round <= 3; ++round) {
            s.key(Qt::Key_Space);
            ASSERT_TRUE(s.g().RollingFlag);
            EXPECT_EQ(s.c().stepTimer->interval(), k.interval);
            EXPECT_TRUE(s.c().stepTimer->isActive());
            s.tick(2);
            s.key(Qt::Key_Space);
            EXPECT_FALSE(s.c().startStopButton->isEnabled());
            s.tick();
            EXPECT_TRUE(s.c().startStopButton->isEnabled());
            EXPECT_EQ(s.dir.won(2), QString::number(round));
        }
        // The speed the operator typed stays as it is.
        EXPECT_EQ(s.c().speedEdit->text(), QString::fromUtf8(k.speed));
    }
}

TEST(Rolling, MusicPlaysWhileRollingWhenEnabled) {
    Stage s(kOnlyPrizeTwo);
    s.pressStart();
    ASSERT_EQ(s.host.musicPlayed.size(), 1);
    EXPECT_EQ(s.host.musicPlayed[0], s.dir.files().musicFile());
    s.pressStop();
    EXPECT_EQ(s.host.soundStops, 1);
    s.tick();
    Stage off(kOnlyPrizeTwo + QStringLiteral("背景音乐=假\r\n"));
    off.pressStart();
    EXPECT_TRUE(off.host.musicPlayed.isEmpty());
}

TEST(Rolling, ARunOutBudgetStopsAsAnAutomaticStopWould) {
    Stage s(kOnlyPrizeTwo);
    s.pressStart();
    s.tick(6);
    s.c().autoStopTimer->setInterval(7000);
    s.g().StepBudget = 2;
    s.tick();  // an ordinary step
    EXPECT_TRUE(s.g().RollingFlag);
    s.tick();  // the budget runs out: stop
    EXPECT_FALSE(s.g().RollingFlag);
    EXPECT_EQ(s.fireworksShown, 1);
    EXPECT_EQ(s.c().autoStopTimer->interval(), 0);
    s.tick();  // the landing draws from the box
    EXPECT_EQ(s.raisedSlot(), 2);
    EXPECT_EQ(s.dir.won(2), "1");
    EXPECT_EQ(s.c().startStopButton->text(), QStringLiteral("开始"));
}

TEST(Rolling, AWinThatCannotBeSavedIsReported) {
    Stage s(kOnlyPrizeTwo);
    // jieguo.a cannot be written: a folder stands in its place.
    QDir().mkdir(s.dir.path("jieguo.a"));
    s.pressStart();
    s.tick();
    s.pressStop();
    s.tick();
    EXPECT_EQ(s.raisedSlot(), 2);
    ASSERT_EQ(s.host.messages.size(), 1);
    EXPECT_TRUE(s.host.messages[0].text.startsWith(kWinNotSavedMessage + QStringLiteral("\r\n原因："))) << qPrintable(s.host.messages[0].text);
}

TEST(Rolling, TheStopOpensTheFireworksOverTheStageAndTheNextPressClosesThem) {
    test::TempProgramDir dir;
    dir.writeText(QStringLiteral("config.a"), QStringLiteral("[zbt]\r\n一=5\r\n"));
    ScriptedHost host;
    AppContext context(host, dir.files());
    ProgramWindow window(context);
    auto* draw = window.findChild<RollingDraw*>();
    MainControls& c = window.controls();
    emit c.startLabel->leftButtonDown({1, 1}, 0);
    EXPECT_EQ(window.findChild<QWidget*>(QStringLiteral("EffectWindow")), nullptr);
    emit c.stopLabel->leftButtonDown({1, 1}, 0);
    // The stop press has returned; the overlay covers the window above all.
    auto* overlay = window.findChild<QWidget*>(QStringLiteral("EffectWindow"));
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->geometry(), window.rect());
    EXPECT_EQ(window.children().last(), overlay);
    EXPECT_TRUE(overlay->testAttribute(Qt::WA_TransparentForMouseEvents));
    // The landing runs under the fireworks.
    draw->StepTick();
    EXPECT_EQ(dir.won(1), "1");
    // A start press during the fireworks closes them and starts a new draw.
    emit c.startLabel->leftButtonDown({1, 1}, 0);
    EXPECT_EQ(window.findChild<QWidget*>(QStringLiteral("EffectWindow")), nullptr);
    EXPECT_TRUE(context.draw.RollingFlag);
}
