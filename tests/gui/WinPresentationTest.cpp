// The win as the hall sees it: prize names on the wheel, the winner banner,
// the "光圈" highlight and the slowing landing, on a real event folder.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <algorithm>

#include "core/draw/SlowLanding.h"
#include "gui/draw/Fireworks.h"
#include "gui/draw/HaloFrame.h"
#include "gui/draw/RollingDraw.h"
#include "gui/draw/WinnerBanner.h"
#include "gui/stage/StageLayout.h"
#include "gui/widgets/NamePlate.h"
#include "gui/widgets/PictureBox.h"
#include "support/ProgramStage.h"

using namespace quillaro;

namespace {

// Eight prizes with names and no pictures, drawn by probability from the
// counts given (slot 1 first); fireworks counted instead of shown.
struct Stage : test::ProgramStage {
    int fireworksShown = 0;

    explicit Stage(const QString& extra = QString(), const QString& counts = QStringLiteral("1,1,1,1,1,1,1,1"),
                   bool pictures = false)
        : ProgramStage(test::StageSetup{.config = configWith(extra, counts), .pictures = pictures}) {
        draw_ = window().findChild<RollingDraw*>();
        draw_->setFireworks([this] { ++fireworksShown; }, [] {});
    }
    static QString configWith(const QString& extra, const QString& counts) {
        static const char16_t* numerals[] = {u"一", u"二", u"三", u"四", u"五", u"六", u"七", u"八"};
        // The extra keys first: where a key repeats, the first counts.
        QString config = QStringLiteral("[zbt]\r\n") + extra + QStringLiteral("lx=真\r\n");
        const QStringList n = counts.split(u',');
        for (int i = 0; i < 8; ++i) {
            config += QString::fromUtf16(numerals[i]) + u'=' + n[i] + QStringLiteral("\r\n");
            config += QStringLiteral("名称%1=奖品%2号\r\n").arg(QString::fromUtf16(numerals[i])).arg(i + 1);
        }
        return config;
    }
    RollingDraw& rolling() { return *draw_; }
    WinnerBanner& banner() { return *draw_->banner(); }
    HaloFrame& halo() { return *draw_->halo(); }
    // Ticks until the wheel has landed; the number of ticks.
    int tickUntilLanded(int most = 1000) {
        int n = 0;
        while (controls().stepTimer->interval() != 0 && n < most) {
            tick();
            ++n;
        }
        return n;
    }
    void drawOnce(int ticksBeforeStop = 3) {
        pressStart();
        tick(ticksBeforeStop);
        pressStop();
        tickUntilLanded();
    }

private:
    RollingDraw* draw_ = nullptr;
};

QString onlySlot(int slot) {
    QStringList counts(8, QStringLiteral("0"));
    counts[slot - 1] = QStringLiteral("1");
    return counts.join(u',');
}

}  // namespace

// The panel shows each stored switch at start-up and "保存" stores it back.
TEST(WinPresentation, PanelShowsAndStoresTheThreeSettings) {
    struct Case {
        const char* stored;  // nullptr: no keys
        bool banner;
        bool slow;
        const char* style;
    };
    const Case cases[] = {{nullptr, true, false, "经典"},
                          {"真", true, true, "经典"},
                          {"假", false, false, "经典"},
                          {"光圈", true, false, "光圈"},
                          {"abc", true, false, "经典"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "(missing)");
        QString config = QStringLiteral("[zbt]\r\n");
        if (c.stored)
            config += QStringLiteral("中奖横幅=%1\r\n减速停止=%1\r\n高亮样式=%1\r\n").arg(QString::fromUtf8(c.stored));
        test::ProgramStage p(config);
        const PanelControls& k = p.panel();
        EXPECT_EQ(k.winnerBannerBox->isChecked(), c.banner);
        EXPECT_EQ(k.slowLandingBox->isChecked(), c.slow);
        EXPECT_EQ(k.highlightStyleBox->currentText(), QString::fromUtf8(c.style));

        // Saving writes each one in its own form.
        k.saveButton->click();
        EXPECT_EQ(p.config(QStringLiteral("中奖横幅")), c.banner ? QStringLiteral("真") : QStringLiteral("假"));
        EXPECT_EQ(p.config(QStringLiteral("减速停止")), c.slow ? QStringLiteral("真") : QStringLiteral("假"));
        EXPECT_EQ(p.config(QStringLiteral("高亮样式")), QString::fromUtf8(c.style));
    }
    // Changed on the panel, kept after a restart.
    test::ProgramStage p;
    p.panel().winnerBannerBox->setChecked(false);
    p.panel().slowLandingBox->setChecked(true);
    p.panel().highlightStyleBox->setCurrentText(QStringLiteral("光圈"));
    p.panel().saveButton->click();
    p.restart();
    EXPECT_FALSE(p.panel().winnerBannerBox->isChecked());
    EXPECT_TRUE(p.panel().slowLandingBox->isChecked());
    EXPECT_EQ(p.panel().highlightStyleBox->currentText(), QStringLiteral("光圈"));
}

TEST(WinPresentation, TheNamedWinnerIsBannerBigOverTheStageUntilTheNextStart) {
    Stage s(QString(), onlySlot(6));
    s.window().resize(1920, 1080);
    MainControls& c = s.controls();
    // A name on a slot without a picture is what the slot shows.
    EXPECT_TRUE(c.SlotFrames[5]->showsCaption());
    EXPECT_EQ(c.SlotFrames[5]->caption(), QStringLiteral("奖品6号"));

    s.pressStart();
    s.tick(2);
    EXPECT_TRUE(s.banner().isHidden());
    // The classic highlight empties its slot: no name there, the name moves
    // to the result picture.
    EXPECT_FALSE(c.SlotFrames[1]->showsCaption());
    EXPECT_EQ(c.resultPicture->caption(), QStringLiteral("奖品2号"));
    s.pressStop();
    s.tick();
    ASSERT_EQ(s.draw().HighlightSlot, 6);
    EXPECT_TRUE(c.SlotFrames[5]->showsCaption());
    ASSERT_FALSE(s.banner().isHidden());
    EXPECT_EQ(s.banner().text(), QStringLiteral("恭喜获得奖品6号"));
    EXPECT_EQ(s.banner().objectName(), QStringLiteral("中奖横幅"));
    // Letters at least a tenth of the stage's height, across the middle.
    QFont font;
    font.setBold(true);
    font.setPixelSize(s.banner().letterPixels());
    EXPECT_GE(QFontMetrics(font).tightBoundingRect(s.banner().text()).height(), 1080 / 10);
    EXPECT_EQ(s.banner().width(), 1920);
    // Below the wheel, which it leaves in sight.
    EXPECT_GT(s.banner().y(), c.wheelFrame->geometry().bottom());
    EXPECT_LE(s.banner().geometry().bottom(), 1079);
    // A wheel grown to leave no room below it: across the middle.
    EnlargeWheelTimes(s.window(), 4);
    s.window().resize(1920, 1080);
    s.drawOnce();
    EXPECT_NEAR(s.banner().geometry().center().y(), 540, 2);
    // Over the wheel and the titles.
    const QObjectList& siblings = s.window().children();
    EXPECT_GT(siblings.indexOf(&s.banner()), siblings.indexOf(c.wheelFrame));
    EXPECT_GT(siblings.indexOf(&s.banner()), siblings.indexOf(c.mainTitle));

    // It stays through ticks and goes at the next start press.
    s.tick(3);
    EXPECT_FALSE(s.banner().isHidden());
    s.pressStart();
    EXPECT_TRUE(s.banner().isHidden());
}

TEST(WinPresentation, NoBannerWhenSwitchedOffOrTheSlotHasNoName) {
    {
        Stage s(QStringLiteral("中奖横幅=假\r\n"), onlySlot(3));
        s.drawOnce();
        EXPECT_EQ(s.draw().HighlightSlot, 3);
        EXPECT_TRUE(s.banner().isHidden());
        // Switched on on the panel, it shows from the next win on.
        s.panel().winnerBannerBox->setChecked(true);
        s.drawOnce();
        EXPECT_FALSE(s.banner().isHidden());
    }
    {
        Stage s(QStringLiteral("名称三=\r\n"), onlySlot(3));
        s.drawOnce();
        EXPECT_EQ(s.draw().HighlightSlot, 3);
        EXPECT_TRUE(s.banner().isHidden());
    }
}

TEST(WinPresentation, ALongNameStaysOnTheStageInLettersATenthOfItsHeight) {
    const QString longName = QStringLiteral("特等奖 豪华双人海岛七日游含往返机票与五星级酒店住宿");
    Stage s(QStringLiteral("名称一=%1\r\n").arg(longName), onlySlot(1));
    s.window().show();
    s.window().resize(1280, 720);
    s.drawOnce();
    ASSERT_FALSE(s.banner().isHidden());
    EXPECT_EQ(s.banner().text(), QStringLiteral("恭喜获得") + longName);
    EXPECT_GE(s.banner().letterPixels(), 72);
    ASSERT_EQ(s.banner().lines().size(), 2);
    QFont font;
    font.setBold(true);
    font.setPixelSize(s.banner().letterPixels());
    for (const QString& line : s.banner().lines())
        EXPECT_LE(QFontMetrics(font).horizontalAdvance(line), 1280) << line.toStdString();
    // A resized stage lays it out again.
    s.window().resize(1920, 1080);
    EXPECT_EQ(s.banner().width(), 1920);
    EXPECT_GE(s.banner().letterPixels(), 108);
}

TEST(WinPresentation, FireworksNeverDrawOverTheBanner) {
    test::ProgramStage p(Stage::configWith(QString(), onlySlot(2)));
    p.window().resize(1920, 1080);
    p.panel().effectsOffBox->setChecked(false);
    p.pressStart();
    p.tick(2);
    p.pressStop();
    auto* overlay = p.window().findChild<FireworksOverlay*>();
    ASSERT_NE(overlay, nullptr);
    // Until the landing only the result picture is kept clear (see
    // FireworksTest for it and the winning slot).
    const QRegion whole(overlay->rect());
    const QRect result = p.controls().resultPicture->geometry();
    EXPECT_EQ(overlay->drawable(), whole - result);
    p.tick();
    auto* banner = p.window().findChild<WinnerBanner*>();
    ASSERT_FALSE(banner->isHidden());
    PictureBox* slot = p.controls().SlotFrames[1];
    const QRect winner(slot->mapTo(&p.window(), QPoint(0, 0)), slot->size());
    EXPECT_EQ(overlay->drawable(), whole - result - winner - banner->geometry());
    // What the overlay paints stays off the band.
    QImage frame(overlay->size(), QImage::Format_ARGB32_Premultiplied);
    for (double t : {0.6, 1.0, 1.4}) {
        frame.fill(Qt::transparent);
        QPainter painter(&frame);
        painter.setClipRegion(overlay->drawable());
        overlay->fireworks().render(painter, t);
        painter.end();
        const QRect band = banner->geometry();
        int lit = 0;
        for (int y = band.top(); y <= band.bottom(); y += 3)
            for (int x = 0; x < frame.width(); x += 3)
                lit += qAlpha(frame.pixel(x, y)) != 0;
        EXPECT_EQ(lit, 0) << t;
    }
}

TEST(WinPresentation, FireworksKeepClearOfTheWinningSlotAndTheResultPicture) {
    // The real draw and the overlay's own painting, at 1920 x 1080 with the
    // wheel and the result picture where the layout puts them and moved,
    // enlarged and over the places the shells usually burst: for every
    // animation and a few seeds, no burst centre lies in the winning slot's
    // box or the result picture's, and no frame of the whole show lights a
    // pixel in them.
    struct Layout {
        const char* name;
        int slot;            // the one prize in the box
        int wheelSteps;      // enlargements of the wheel
        QPoint wheelAt;      // where the wheel goes; (-1, -1): where it is
        QRect result;        // the result picture's box; empty: where it is
        const char* style;   // highlight style
    };
    const Layout layouts[] = {
        {"as laid out", 2, 0, {-1, -1}, {}, "经典"},
        {"wheel enlarged in the middle", 5, 6, {560, 60}, {}, "经典"},
        {"result large in the upper middle", 7, {}, {-1, -1}, {700, 120, 520, 380}, "经典"},
        {"both over the upper stage, halo", 1, 8, {300, 20}, {1250, 60, 560, 420}, "光圈"},
    };
    for (const Layout& layout : layouts) {
        for (int animation : {4, 5, 6}) {
            for (uint32_t uptime : {1000u, 777777u}) {
                SCOPED_TRACE(testing::Message() << layout.name << ", animation " << animation << ", uptime " << uptime);
                test::ProgramStage p(Stage::configWith(QStringLiteral("高亮样式=%1\r\n").arg(QString::fromUtf8(layout.style)),
                                                       onlySlot(layout.slot)));
                p.window().resize(1920, 1080);
                p.panel().effectsOffBox->setChecked(false);
                MainControls& c = p.controls();
                EnlargeWheelTimes(p.window(), layout.wheelSteps);
                if (layout.wheelAt.x() >= 0)
                    c.wheelFrame->move(layout.wheelAt);
                if (!layout.result.isEmpty())
                    c.resultPicture->setGeometry(layout.result);
                p.host.uptime = uptime;
                p.host.randomValues = {animation};
                p.pressStart();
                p.tick(3);
                p.pressStop();
                p.tick();  // lands
                auto* overlay = p.window().findChild<FireworksOverlay*>();
                ASSERT_NE(overlay, nullptr);
                ASSERT_EQ(overlay->animation(), animation);
                PictureBox* slot = c.SlotFrames[layout.slot - 1];
                const QRect slotBox(slot->mapTo(&p.window(), QPoint(0, 0)), slot->size());
                const QRect resultBox = c.resultPicture->geometry();
                ASSERT_TRUE(QRect(QPoint(0, 0), QSize(1920, 1080)).contains(slotBox.center()));
                const std::vector<QRect> kept = overlay->keptClear();
                EXPECT_NE(std::find(kept.begin(), kept.end(), slotBox), kept.end());
                EXPECT_NE(std::find(kept.begin(), kept.end(), resultBox), kept.end());

                overlay->holdAt(0.0);  // lays the show out for the landed stage
                int bursts = 0;
                for (const Spark& spark : overlay->fireworks().sparks()) {
                    if (!(spark.flags & Spark::Flash))
                        continue;
                    ++bursts;
                    const QPointF at(spark.x0, spark.y0);
                    EXPECT_FALSE(QRectF(slotBox).contains(at)) << "burst at " << at.x() << "," << at.y();
                    EXPECT_FALSE(QRectF(resultBox).contains(at)) << "burst at " << at.x() << "," << at.y();
                }
                EXPECT_GE(bursts, 6) << "the shells still go up, elsewhere";

                qint64 litElsewhere = 0;
                QImage frame(overlay->size(), QImage::Format_ARGB32_Premultiplied);
                for (double t = 0.05; t < kFireworksDuration; t += 0.15) {
                    overlay->holdAt(t);
                    frame.fill(Qt::transparent);
                    overlay->render(&frame, QPoint(), QRegion(), QWidget::DrawChildren);
                    for (const QRect& box : {slotBox, resultBox}) {
                        int lit = 0;
                        const QRect within = box.intersected(frame.rect());
                        for (int y = within.top(); y <= within.bottom(); ++y)
                            for (int x = within.left(); x <= within.right(); ++x)
                                lit += qAlpha(frame.pixel(x, y)) != 0;
                        ASSERT_EQ(lit, 0) << "at " << t << " s in " << box.x() << "," << box.y() << " "
                                          << box.width() << "x" << box.height();
                    }
                    for (int y = 0; y < frame.height(); y += 8)
                        for (int x = 0; x < frame.width(); x += 8)
                            litElsewhere += qAlpha(frame.pixel(x, y)) != 0;
                }
                EXPECT_GT(litElsewhere, 1000) << "the fireworks still light the rest of the stage";
            }
        }
    }
}

TEST(WinPresentation, HaloKeepsThePictureEnlargedAndAfterTheLandingDimsTheOthers) {
    Stage s(QStringLiteral("高亮样式=光圈\r\n"), onlySlot(4), /*pictures=*/true);
    MainControls& c = s.controls();
    s.pressStart();
    s.tick(2);
    PictureBox* lit = c.SlotFrames[1];
    EXPECT_EQ(s.draw().HighlightSlot, 2);
    // The slot keeps its picture and gets no bevel; the result shows it too.
    EXPECT_EQ(lit->picture().bytes, s.prizePicture(2));
    EXPECT_EQ(lit->border(), PictureBox::Border::None);
    EXPECT_EQ(c.resultPicture->picture().bytes, s.prizePicture(2));
    ASSERT_FALSE(s.halo().isHidden());
    EXPECT_EQ(s.halo().slot(), lit);
    EXPECT_EQ(s.halo().parentWidget(), lit->parentWidget());
    EXPECT_NEAR(s.halo().pictureRect().width(), lit->width() * 1.1, 1);
    EXPECT_NEAR(s.halo().pictureRect().height(), lit->height() * 1.1, 1);
    EXPECT_LE((s.halo().pictureRect().center() - lit->geometry().center()).manhattanLength(), 1);
    EXPECT_TRUE(s.halo().geometry().contains(s.halo().pictureRect()));
    // Drawn gold round the picture.
    const QImage drawn = s.halo().grab().toImage();
    const QColor edge = drawn.pixelColor(drawn.width() / 2, s.halo().pictureRect().top() - s.halo().y() - 2);
    EXPECT_GT(edge.red(), 200);
    EXPECT_GT(edge.green(), 140);
    EXPECT_LT(edge.blue(), 160);
    // Every slot left behind has its picture; nothing is dimmed while rolling.
    s.tick();
    EXPECT_EQ(s.halo().slot(), c.SlotFrames[2]);
    EXPECT_EQ(c.SlotFrames[1]->picture().bytes, s.prizePicture(2));
    for (PictureBox* slot : c.SlotFrames)
        EXPECT_FALSE(slot->dimmed());

    s.pressStop();
    s.tick();
    ASSERT_EQ(s.draw().HighlightSlot, 4);
    EXPECT_EQ(s.halo().slot(), c.SlotFrames[3]);
    EXPECT_FALSE(s.halo().isHidden());
    for (int slot = 1; slot <= 8; ++slot) {
        EXPECT_EQ(c.SlotFrames[slot - 1]->dimmed(), slot != 4) << slot;
        EXPECT_EQ(c.SlotFrames[slot - 1]->picture().bytes, s.prizePicture(slot)) << slot;
    }
    EXPECT_EQ(s.dir.won(4), "1");
    // A dimmed slot is drawn at half its brightness.
    const QColor bright = c.SlotFrames[3]->grab().toImage().pixelColor(50, 30);
    c.SlotFrames[3]->setDimmed(true);
    const QColor dim = c.SlotFrames[3]->grab().toImage().pixelColor(50, 30);
    EXPECT_NEAR(dim.value(), bright.value() / 2, 6);
    c.SlotFrames[3]->setDimmed(false);

    // The glow follows its slot when the wheel grows.
    EnlargeWheel(s.window());
    EXPECT_LE((s.halo().pictureRect().center() - c.SlotFrames[3]->geometry().center()).manhattanLength(), 1);

    // The next start clears the marks; a classic draw after it takes the
    // picture out as designed, and puts it back.
    s.panel().highlightStyleBox->setCurrentText(QStringLiteral("经典"));
    s.pressStart();
    EXPECT_TRUE(s.halo().isHidden());
    for (PictureBox* slot : c.SlotFrames)
        EXPECT_FALSE(slot->dimmed());
    EXPECT_EQ(c.SlotFrames[3]->picture().bytes, s.prizePicture(4));
    s.tick();
    EXPECT_TRUE(c.SlotFrames[0]->picture().isEmpty());
    EXPECT_EQ(c.SlotFrames[0]->border(), PictureBox::Border::Raised);
    EXPECT_TRUE(s.halo().isHidden());
}

TEST(WinPresentation, HaloOverANamedSlotWithoutPictureShowsTheName) {
    Stage s(QStringLiteral("高亮样式=光圈\r\n"), onlySlot(5));
    s.pressStart();
    s.tick(5);
    EXPECT_TRUE(s.controls().SlotFrames[4]->showsCaption());
    EXPECT_EQ(s.halo().slot(), s.controls().SlotFrames[4]);
    s.pressStop();
    s.tick();
    EXPECT_EQ(s.banner().text(), QStringLiteral("恭喜获得奖品5号"));
    EXPECT_TRUE(s.controls().SlotFrames[4]->showsCaption());
}

// A name on the wheel breaks only at its spaces, never inside a word, and
// its letters shrink until every line fits its box: on the slots at
// 1920 × 1080, in the enlarged box of the "光圈" highlight, in the result
// picture, in the band of the windows that list the prizes, and in the
// pixels of a slot on a 1024 × 768 screen and on a smaller stage still.
TEST(WinPresentation, ANameOnTheWheelBreaksOnlyAtItsSpacesAndFitsItsBox) {
    Stage s(QStringLiteral("名称三=三等奖 微波炉\r\n名称五=五等奖 保温杯\r\n名称八=八等奖 纪念品\r\n"));
    s.window().resize(1920, 1080);
    MainControls& c = s.controls();
    for (int slot : {3, 5, 8})
        ASSERT_TRUE(c.SlotFrames[slot - 1]->showsCaption()) << slot;
    const QSize slot = c.SlotFrames[2]->size();
    const QSize halo(qRound(slot.width() * HaloFrame::kEnlarge), qRound(slot.height() * HaloFrame::kEnlarge));
    const double small = 1024.0 / 1920.0;
    const QSize plates[] = {slot, halo, c.resultPicture->size(), {100, 22},
                            QSize(qRound(slot.width() * small), qRound(slot.height() * small)), slot / 2};
    const QString names[] = {QStringLiteral("三等奖 微波炉"), QStringLiteral("八等奖 纪念品"),
                             QStringLiteral("五等奖 保温杯"), QStringLiteral("超级豪华大礼包一份"),
                             QStringLiteral("一等奖  电动 自行车"), QStringLiteral("Grand Prize TV")};
    for (const QSize& plate : plates) {
        const QRect box = NamePlateTextBox(QRect(QPoint(0, 0), plate));
        for (const QString& name : names) {
            SCOPED_TRACE(name.toStdString() + " in " + std::to_string(box.width()) + "x" +
                         std::to_string(box.height()));
            const NameLayout layout = LayOutName(name, box.size());
            // Whole words on every line, in order: joined again they are the name.
            EXPECT_EQ(layout.lines.join(u' '), name.simplified());
            for (const QString& line : layout.lines)
                EXPECT_FALSE(line.startsWith(u' ') || line.endsWith(u' '));
            QFont font;
            font.setBold(true);
            font.setPixelSize(layout.pixelSize);
            const QFontMetrics metrics(font);
            for (const QString& line : layout.lines) {
                EXPECT_LE(metrics.horizontalAdvance(line), box.width()) << line.toStdString();
                EXPECT_LE(metrics.boundingRect(line).width(), box.width()) << line.toStdString();
            }
            EXPECT_LE((layout.lines.size() - 1) * metrics.lineSpacing() + metrics.height(), box.height());
            // Shrunk no further than the box needs: on a slot at 1920 × 1080
            // the letters of a name in two words stay a quarter of its
            // height or more.
            if (plate == slot && name.count(u' ') == 1) {
                EXPECT_GE(layout.pixelSize, slot.height() / 4);
            }
        }
    }
    // On the slots at 1920 × 1080 each of the three names takes two lines,
    // broken at its space.
    const QRect box = NamePlateTextBox(c.SlotFrames[2]->rect());
    EXPECT_EQ(LayOutName(QStringLiteral("三等奖 微波炉"), box.size()).lines, QStringList({"三等奖", "微波炉"}));
    EXPECT_EQ(LayOutName(QStringLiteral("八等奖 纪念品"), box.size()).lines, QStringList({"八等奖", "纪念品"}));

    if (const QString dir = qEnvironmentVariable("QUILLARO_GRAB_DIR"); !dir.isEmpty())
        c.wheelFrame->grab().save(dir + QStringLiteral("/wheel_names.png"));
}

// For every slot the stop can come on and every prize it can draw, the
// slowing runs one slot per step, each wait as long as the last or longer,
// for two to three seconds, and lands on the prize drawn at the press.
TEST(SlowLanding, LandsOnThePrizeDrawnAtThePressFromEveryStopPosition) {
    for (int winner = 1; winner <= 8; ++winner) {
        Stage s(QStringLiteral("减速停止=真\r\n"), onlySlot(winner));
        for (int stopAt = 1; stopAt <= 8; ++stopAt) {
            SCOPED_TRACE(testing::Message() << "winner " << winner << ", stop at " << stopAt);
            s.pressStart();
            s.tick(8 + stopAt);
            ASSERT_EQ(s.draw().HighlightSlot, stopAt);
            const int fireworksBefore = s.fireworksShown;
            const int wavesBefore = s.host.wavesPlayed;
            s.pressStop();
            ASSERT_TRUE(s.rolling().isSlowing());
            EXPECT_EQ(s.rolling().slowingWinner(), winner);
            const std::vector<int> plan = s.rolling().slowingPlan();
            EXPECT_EQ(s.controls().stepTimer->interval(), plan.front());
            EXPECT_EQ(s.fireworksShown, fireworksBefore);  // they wait for the landing
            int total = 0;
            int previous = stopAt;
            for (size_t step = 0; step < plan.size(); ++step) {
                total += plan[step];
                if (step > 0) {
                    EXPECT_GE(plan[step], plan[step - 1]);
                }
                EXPECT_EQ(s.controls().stepTimer->interval(), plan[step]);
                ASSERT_EQ(s.host.wavesPlayed, wavesBefore);
                s.tick();
                EXPECT_EQ(s.draw().HighlightSlot, previous % 8 + 1) << "step " << step;
                previous = s.draw().HighlightSlot;
            }
            EXPECT_GE(total, 2000);
            EXPECT_LE(total, 3000);
            EXPECT_FALSE(s.rolling().isSlowing());
            EXPECT_EQ(s.draw().HighlightSlot, winner);
            EXPECT_EQ(s.controls().stepTimer->interval(), 0);
            EXPECT_EQ(s.host.wavesPlayed, wavesBefore + 1);
            EXPECT_EQ(s.fireworksShown, fireworksBefore + 1);
            EXPECT_EQ(s.dir.won(winner), QString::number(stopAt));
            EXPECT_EQ(s.banner().text(), QStringLiteral("恭喜获得奖品%1号").arg(winner));
        }
    }
}

TEST(SlowLanding, PressesDuringTheSlowingChangeNothing) {
    Stage s(QStringLiteral("减速停止=真\r\n自动停止=1\r\n"), QStringLiteral("1,1,1,1,1,1,1,1"));
    MainControls& c = s.controls();
    s.pressStart();
    s.tick(4);
    s.pressStop();
    ASSERT_TRUE(s.rolling().isSlowing());
    const int winner = s.rolling().slowingWinner();
    // A second draw would reseed from the clock, which has moved on.
    const int32_t randomState = s.draw().RandomState;
    const std::vector<int> plan = s.rolling().slowingPlan();
    s.host.uptime += 12345;
    s.tick(2);
    // The stop label again, the keys, the hidden button, the automatic stop.
    s.pressStop();
    s.key(Qt::Key_Space);
    c.startStopButton->click();
    s.rolling().StartStopToggle();
    emit c.autoStopTimer->tick();
    EXPECT_TRUE(s.rolling().isSlowing());
    EXPECT_FALSE(s.model().rolling());
    EXPECT_EQ(s.rolling().slowingWinner(), winner);
    EXPECT_EQ(s.draw().RandomState, randomState);
    EXPECT_EQ(s.rolling().slowingPlan(), plan);
    EXPECT_TRUE(s.host.messages.isEmpty());
    s.tickUntilLanded();
    EXPECT_EQ(s.draw().HighlightSlot, winner);
    int won = 0;
    for (int slot = 1; slot <= 8; ++slot)
        won += s.dir.won(slot).toInt();
    EXPECT_EQ(won, 1);
    // Then the next start works as ever.
    s.pressStart();
    EXPECT_TRUE(s.model().rolling());
}

TEST(SlowLanding, OffByDefaultTheVeryNextStepLands) {
    Stage s(QString(), onlySlot(7));
    EXPECT_FALSE(s.panel().slowLandingBox->isChecked());
    s.pressStart();
    s.tick(2);
    s.pressStop();
    EXPECT_FALSE(s.rolling().isSlowing());
    EXPECT_EQ(s.fireworksShown, 1);
    s.tick();
    EXPECT_EQ(s.draw().HighlightSlot, 7);
    EXPECT_EQ(s.controls().stepTimer->interval(), 0);
}
