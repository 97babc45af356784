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

#include "core/draw/DrawMessages.h"
#include "gui/draw/RollingDraw.h"
#include "support/ProgramStage.h"

using namespace quillaro;

namespace {

// A started program with eight distinct prize pictures, whose fireworks
// are counted instead of shown.
struct Stage : test::ProgramStage {
    int fireworksShown = 0;
    int fireworksClosed = 0;

    explicit Stage(const QString& config) : ProgramStage(test::StageSetup{.config = config, .pictures = true}) {
        window().findChild<RollingDraw*>()->setFireworks([this] { ++fireworksShown; },
                                                         [this] { ++fireworksClosed; });
    }
    int raisedSlot() {
        int found = 0;
        for (int i = 0; i < 8; ++i)
            if (controls().SlotFrames[i]->border() == PictureBox::Border::Raised)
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
    EXPECT_TRUE(s.model().rolling());
    EXPECT_EQ(s.controls().startStopButton->text(), QStringLiteral("停止"));
    EXPECT_FALSE(s.controls().stopLabel->isHidden());
    EXPECT_TRUE(s.controls().startLabel->isHidden());
    EXPECT_EQ(s.controls().stepTimer->interval(), 30);
    EXPECT_TRUE(s.controls().resultPicture->picture().isEmpty());
    EXPECT_GE(s.draw().StepBudget, 100000);
    EXPECT_LE(s.draw().StepBudget, 130000);

    // First tick: slot 1 lit, slot 8 reloaded from its file.
    s.controls().SlotFrames[7]->setPicture(Picture());
    s.tick();
    EXPECT_EQ(s.draw().HighlightSlot, 1);
    EXPECT_EQ(s.raisedSlot(), 1);
    EXPECT_EQ(s.controls().SlotFrames[7]->picture().bytes, s.prizePicture(8));
    EXPECT_TRUE(s.controls().SlotFrames[0]->picture().isEmpty());
    EXPECT_EQ(s.controls().resultPicture->picture().bytes, s.prizePicture(1));

    const int expected[] = {2, 3, 4, 5, 6, 7, 8, 1, 2};
    for (int slot : expected) {
        s.tick();
        EXPECT_EQ(s.draw().HighlightSlot, slot);
        EXPECT_EQ(s.raisedSlot(), slot);
        EXPECT_EQ(s.controls().resultPicture->picture().bytes, s.prizePicture(slot));
        const int left = slot == 1 ? 8 : slot - 1;
        EXPECT_EQ(s.controls().SlotFrames[left - 1]->picture().bytes, s.prizePicture(left));
    }
}

TEST(Rolling, StopLandsOnTheDrawnPrizeAtTheNextStep) {
    Stage s(kOnlyPrizeTwo);
    s.pressStart();
    s.tick(5);
    ASSERT_EQ(s.draw().HighlightSlot, 5);
    s.pressStop();
    EXPECT_FALSE(s.model().rolling());
    EXPECT_FALSE(s.controls().startStopButton->isEnabled());
    EXPECT_EQ(s.draw().StepBudget, 1);
    EXPECT_EQ(s.fireworksShown, 1);
    EXPECT_EQ(s.host.soundStops, 1);
    EXPECT_FALSE(s.dir.exists("jieguo.a"));

    s.tick();
    // Slot 5 restored, slot 2 lit and showing its picture, the result too.
    EXPECT_EQ(s.controls().SlotFrames[4]->picture().bytes, s.prizePicture(5));
    EXPECT_EQ(s.controls().SlotFrames[4]->border(), PictureBox::Border::None);
    EXPECT_EQ(s.raisedSlot(), 2);
    EXPECT_EQ(s.controls().SlotFrames[1]->picture().bytes, s.prizePicture(2));
    EXPECT_EQ(s.controls().resultPicture->picture().bytes, s.prizePicture(2));
    EXPECT_EQ(s.controls().startStopButton->text(), QStringLiteral("开始"));
    EXPECT_TRUE(s.controls().startStopButton->isEnabled());
    EXPECT_EQ(s.controls().stepTimer->interval(), 0);
    EXPECT_FALSE(s.controls().startLabel->isHidden());
    EXPECT_TRUE(s.controls().stopLabel->isHidden());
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
    EXPECT_FALSE(fresh.model().rolling());
    EXPECT_TRUE(fresh.controls().resultPicture->isHidden());
    EXPECT_EQ(fresh.controls().startStopButton->text(), QStringLiteral("开始"));

    // Settings emptied while rolling: the stop shows the message, the wheel rolls on.
    Stage s(kOnlyPrizeTwo);
    s.pressStart();
    s.tick(3);
    s.dir.setConfig("zbt", QStringLiteral("二"), "0");
    s.pressStop();
    ASSERT_EQ(s.host.messages.size(), 1);
    EXPECT_TRUE(s.model().rolling());
    EXPECT_EQ(s.controls().startStopButton->text(), QStringLiteral("停止"));
    EXPECT_TRUE(s.controls().startStopButton->isEnabled());
    EXPECT_TRUE(s.controls().resultPicture->isHidden());
    EXPECT_EQ(s.fireworksShown, 0);
    s.tick();
    EXPECT_EQ(s.draw().HighlightSlot, 4);
}

TEST(Rolling, QuantityModeCeremonyEmptiesTheBoxThenSaysSo) {
    Stage s(QStringLiteral("[zbt]\r\n一=2\r\n八=1\r\n"));
    for (int round = 0; round < 3; ++round) {
        s.key(Qt::Key_Space);
        s.tick(round + 2);
        s.key(Qt::Key_Space);
        s.tick();
        EXPECT_EQ(s.controls().startStopButton->text(), QStringLiteral("开始"));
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
    ASSERT_EQ(s.panel().autoStopEdit->text(), "5");
    s.key(Qt::Key_PageDown);
    EXPECT_EQ(s.controls().autoStopTimer->interval(), 5000);
    EXPECT_TRUE(s.controls().autoStopTimer->isActive());
    // Its tick stops the draw it was started for, and switches itself off.
    s.tick(4);
    emit s.controls().autoStopTimer->tick();
    EXPECT_FALSE(s.model().rolling());
    EXPECT_FALSE(s.controls().autoStopTimer->isActive());
    s.tick();
    ASSERT_EQ(s.dir.won(2), "1");
    // A tick that finds "开始" only switches itself off.
    s.controls().autoStopTimer->setInterval(5000);
    emit s.controls().autoStopTimer->tick();
    EXPECT_FALSE(s.model().rolling());
    EXPECT_EQ(s.controls().autoStopTimer->interval(), 0);
    EXPECT_EQ(s.controls().startStopButton->text(), QStringLiteral("开始"));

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
        ASSERT_EQ(t.controls().autoStopTimer->starts(), 1);
        t.tick(3);
        k.stop(t);
        EXPECT_FALSE(t.controls().autoStopTimer->isActive());
        t.tick();
        ASSERT_EQ(t.dir.won(2), "1");
        k.start(t);
        EXPECT_EQ(t.controls().autoStopTimer->starts(), 2);
        EXPECT_EQ(t.controls().autoStopTimer->interval(), 5000);
        EXPECT_TRUE(t.controls().autoStopTimer->isActive());
        // Switched to "0" meanwhile: the next draw has no countdown at all.
        t.panel().autoStopEdit->setText(QStringLiteral("0"));
        k.stop(t);
        t.tick();
        k.start(t);
        EXPECT_FALSE(t.controls().autoStopTimer->isActive());
        EXPECT_TRUE(t.model().rolling());
    }
}

TEST(Rolling, KeysOnlyWhileThePanelIsClosedAndTheButtonEnabled) {
    Stage s(kOnlyPrizeTwo);
    s.panel().panel->show();
    s.key(Qt::Key_Space);
    EXPECT_FALSE(s.model().rolling());
    s.panel().panel->hide();
    s.key(Qt::Key_Enter);
    EXPECT_TRUE(s.model().rolling());
    s.key(Qt::Key_Space);  // stop: the button is disabled until the landing
    EXPECT_FALSE(s.controls().startStopButton->isEnabled());
    s.key(Qt::Key_Space);
    EXPECT_FALSE(s.model().rolling());
    EXPECT_EQ(s.host.messages.size(), 0);
    // Other keys do nothing.
    s.tick();
    s.key(Qt::Key_A);
    EXPECT_FALSE(s.model().rolling());
}

TEST(Rolling, EffectsSwitchAndPressesDuringTheFireworks) {
    Stage s(QStringLiteral("[zbt]\r\n一=5\r\n"));
    s.panel().effectsOffBox->setChecked(true);
    s.pressStart();
    s.pressStop();
    EXPECT_EQ(s.fireworksShown, 0);
    s.tick();
    s.panel().effectsOffBox->setChecked(false);
    s.pressStart();
    s.pressStop();
    EXPECT_EQ(s.fireworksShown, 1);
    s.tick();
    // Every press closes the fireworks; a start during them starts a new draw.
    const int closedBefore = s.fireworksClosed;
    s.pressStart();
    EXPECT_EQ(s.fireworksClosed, closedBefore + 1);
    EXPECT_TRUE(s.model().rolling());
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
        s.panel().speedEdit->setText(QString::fromUtf8(k.speed));
        // Every draw lands, and the key goes on starting the next one.
        for (int round = 1; round <= 3; ++round) {
            s.key(Qt::Key_Space);
            ASSERT_TRUE(s.model().rolling());
            EXPECT_EQ(s.controls().stepTimer->interval(), k.interval);
            EXPECT_TRUE(s.controls().stepTimer->isActive());
            s.tick(2);
            s.key(Qt::Key_Space);
            EXPECT_FALSE(s.controls().startStopButton->isEnabled());
            s.tick();
            EXPECT_TRUE(s.controls().startStopButton->isEnabled());
            EXPECT_EQ(s.dir.won(2), QString::number(round));
        }
        // The speed the operator typed stays as it is.
        EXPECT_EQ(s.panel().speedEdit->text(), QString::fromUtf8(k.speed));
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
    s.controls().autoStopTimer->setInterval(7000);
    s.draw().StepBudget = 2;
    s.tick();  // an ordinary step
    EXPECT_TRUE(s.model().rolling());
    s.tick();  // the budget runs out: stop
    EXPECT_FALSE(s.model().rolling());
    EXPECT_EQ(s.fireworksShown, 1);
    EXPECT_EQ(s.controls().autoStopTimer->interval(), 0);
    s.tick();  // the landing draws from the box
    EXPECT_EQ(s.raisedSlot(), 2);
    EXPECT_EQ(s.dir.won(2), "1");
    EXPECT_EQ(s.controls().startStopButton->text(), QStringLiteral("开始"));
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
    test::ProgramStage p(QStringLiteral("[zbt]\r\n一=5\r\n"));
    MainWindow& window = p.window();
    p.pressStart();
    EXPECT_EQ(window.findChild<QWidget*>(QStringLiteral("EffectWindow")), nullptr);
    p.pressStop();
    // The stop press has returned; the overlay covers the window above all.
    auto* overlay = window.findChild<QWidget*>(QStringLiteral("EffectWindow"));
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->geometry(), window.rect());
    EXPECT_EQ(window.children().last(), overlay);
    EXPECT_TRUE(overlay->testAttribute(Qt::WA_TransparentForMouseEvents));
    // The landing runs under the fireworks.
    window.findChild<RollingDraw*>()->StepTick();
    EXPECT_EQ(p.dir.won(1), "1");
    // A start press during the fireworks closes them and starts a new draw.
    p.pressStart();
    EXPECT_EQ(window.findChild<QWidget*>(QStringLiteral("EffectWindow")), nullptr);
    EXPECT_TRUE(p.model().rolling());
}
