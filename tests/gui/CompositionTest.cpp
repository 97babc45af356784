// The main window composed from real config.a files (GBK bytes on disk).
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>

#include "gui/app/Composer.h"
#include "gui/stage/StageLayout.h"
#include "support/ProgramStage.h"

using namespace quillaro;
using test::ProgramStage;
using test::ResourceBytes;

namespace {

// The size preset in config.a as GBK bytes: "[zbt]\r\n界面大小=" and its two
// values, 全屏 and 窗口.
const QByteArray kSizeKey = "[zbt]\r\n\xBD\xE7\xC3\xE6\xB4\xF3\xD0\xA1=";
const QByteArray kFullScreen = "\xC8\xAB\xC6\xC1";
const QByteArray kWindowed = "\xB4\xB0\xBF\xDA";

}  // namespace

// A default stage starts in an empty folder: the start writes config.a with the full-screen preset
// and creates the 奖品图片 folder, but no jieguo.a.
TEST(Composition, FirstStartInAnEmptyFolder) {
    ProgramStage s;
    // Comparing raw bytes checks the GBK encoding and the CRLF line ending together.
    EXPECT_EQ(s.dir.readBytes("config.a"), kSizeKey + kFullScreen + "\r\n");
    EXPECT_TRUE(QDir(s.dir.path(QStringLiteral("奖品图片"))).exists());
    EXPECT_FALSE(s.dir.exists("jieguo.a"));
    EXPECT_EQ(s.window().geometry(), QRect(0, 0, 1920, 1080));
    EXPECT_TRUE(s.window().windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(s.checked("全屏"));
    EXPECT_FALSE(s.checked("窗口"));
    // The 500-pixel wheel is centred across the 1920 screen: (1920 − 500) / 2 = 710; y keeps the
    // design's 160.
    EXPECT_EQ(s.controls().wheelFrame->geometry(), QRect(710, 160, 500, 500));
    for (TransparentLabel* title : {s.controls().mainTitle, s.controls().subtitle}) {
        EXPECT_EQ(title->width(), 1920);
        EXPECT_EQ(title->horizontalAlignment(), Qt::AlignHCenter);
    }
    EXPECT_EQ(s.controls().mainTitle->text(), QStringLiteral("某某大卖场购物有奖活动"));
    EXPECT_EQ(s.controls().subtitle->text(), QStringLiteral("--- 现场抽奖仪式 ---"));
    EXPECT_EQ(s.draw().SlotCounts, (std::array<int32_t, 8>{1, 2, 4, 8, 10, 15, 20, 50}));
    EXPECT_TRUE(s.checked("启用背景音乐"));
    EXPECT_FALSE(s.checked("禁用背景音乐"));
    EXPECT_TRUE(s.checked("样式一"));
    EXPECT_FALSE(s.checked("样式二"));
    // The enlargement item exists but starts hidden.
    EXPECT_FALSE(s.window().menu().item(QStringLiteral("转盘放大"))->isVisible());
    EXPECT_FALSE(s.panel().effectsOffBox->isChecked());
    EXPECT_EQ(s.panel().speedEdit->text(), "30");
    EXPECT_EQ(s.panel().autoStopEdit->text(), "0");
    EXPECT_EQ(s.panel().wheelSizeEdit->text(), "0");
    EXPECT_EQ(s.controls().wheelPicture->picture().bytes, ResourceBytes(":/assets/wheel1.jpg"));
    for (int i = 0; i < 8; ++i)
        EXPECT_TRUE(s.controls().SlotFrames[i]->picture().isEmpty()) << "slot " << i + 1;
    EXPECT_TRUE(s.window().backgroundPicture().isEmpty());
    // The wheel's outline is its inscribed circle.
    const QRegion mask = s.controls().wheelFrame->mask();
    EXPECT_TRUE(mask.contains(QPoint(250, 250)));
    EXPECT_TRUE(mask.contains(QPoint(250, 2)));
    EXPECT_FALSE(mask.contains(QPoint(3, 3)));
    EXPECT_FALSE(mask.contains(QPoint(496, 496)));
}

TEST(Composition, WindowedPresetKeepsScreenWideTitles) {
    // In the windowed preset the titles stay 1920 wide although the window is only 1900.
    ProgramStage s({.configBytes = kSizeKey + kWindowed + "\r\n"});
    EXPECT_FALSE(s.window().windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(s.window().size(), QSize(1900, 1060));
    EXPECT_EQ(s.controls().mainTitle->width(), 1920);
    EXPECT_TRUE(s.checked("窗口"));
    EXPECT_FALSE(s.checked("全屏"));
    EXPECT_EQ(s.dir.readBytes("config.a"), kSizeKey + kWindowed + "\r\n");
    // Anything else is full screen, and overwritten.
    ProgramStage other({.configBytes = kSizeKey + "window\r\n"});
    // An unknown value such as window is treated as full screen and the file rewritten with the
    // full-screen value.
    EXPECT_EQ(other.dir.readBytes("config.a"), kSizeKey + kFullScreen + "\r\n");
}

TEST(Composition, StoredWheelSize) {
    struct Case {
        const char16_t* steps;
        int size;
        bool roundSquare;
    };
    // The table rows fit multiplying by 1.1 and dropping the fraction each step: 605 × 1.1 = 665.5
    // gives 665 for 3; 2.9 sizes as 2 steps; -1 and abc leave 500; 8 gives 1069. For 1e9 only the
    // mask and position are compared.
    const Case cases[] = {{u"3", 665, false}, {u"2.9", 605, false}, {u"-1", 500, false},
                          {u"abc", 500, false}, {u"8", 1069, true}, {u"1e9", -1, true}};
    for (const Case& k : cases) {
        ProgramStage s(QStringLiteral("[zbt]\r\n计次=%1\r\n").arg(QString::fromUtf16(k.steps)));
        const QRect frame = s.controls().wheelFrame->geometry();
        SCOPED_TRACE(QString::fromUtf16(k.steps).toStdString());
        // The wheel grows from the corner of the centred unenlarged wheel.
        EXPECT_EQ(frame.topLeft(), QPoint(710, 160));
        if (k.size > 0) {
            EXPECT_EQ(frame.size(), QSize(k.size, k.size));
        }
        EXPECT_EQ(s.controls().wheelPicture->size(), frame.size());
        // The edit shows the stored text as written, even abc or 1e9.
        EXPECT_EQ(s.panel().wheelSizeEdit->text(), QString::fromUtf16(k.steps));
        const QRegion mask = s.controls().wheelFrame->mask();
        const int mid = frame.width() / 2;
        EXPECT_TRUE(mask.contains(QPoint(mid, mid)));
        EXPECT_FALSE(mask.contains(QPoint(2, 2)));
        // A circle up to 1000 pixels; a square with corners of radius 500 beyond.
        if (k.roundSquare)
            EXPECT_TRUE(mask.contains(QPoint(520, 1)) && mask.contains(QPoint(1, 520)));
        else
            EXPECT_FALSE(mask.contains(QPoint(frame.width() / 5, 1)));
    }
}

// Counts for the eight slots come from keys 一 to 八. A missing or empty 一 keeps all defaults; once
// 一 has a value, missing keys are 0. Values take their leading integer (3.7 → 3, 12abc → 12, abc →
// 0), negatives stay, and 1e3 reads as 1000.
TEST(Composition, UnitCounts) {
    struct Case {
        const char16_t* config;
        std::array<int32_t, 8> counts;
    };
    const Case cases[] = {
        {u"[zbt]\r\n二=5\r\n", {1, 2, 4, 8, 10, 15, 20, 50}},
        {u"[zbt]\r\n一=\r\n二=5\r\n", {1, 2, 4, 8, 10, 15, 20, 50}},
        {u"[zbt]\r\n一=3\r\n", {3, 0, 0, 0, 0, 0, 0, 0}},
        {u"[zbt]\r\n一=3.7\r\n二=abc\r\n三=-2\r\n四=12abc\r\n八=1e3\r\n", {3, 0, -2, 12, 0, 0, 0, 1000}},
    };
    for (const Case& k : cases) {
        ProgramStage s(QString::fromUtf16(k.config));
        // The counts live in the draw state, not in any control.
        EXPECT_EQ(s.draw().SlotCounts, k.counts) << QString::fromUtf16(k.config).toStdString();
        // Counts are never written at start-up: the file is as it was, with
        // the size preset added.
        EXPECT_EQ(s.dir.readText("config.a"), QString::fromUtf16(k.config) + QStringLiteral("界面大小=全屏\r\n"));
    }
}

TEST(Composition, TitleTextsPositionsAndFonts) {
    ProgramStage s(QStringLiteral("[zbt]\r\n主标题=春节大酬宾\r\n副标题=\r\n主标题左边=100\r\n主标题顶边=-20\r\n"
                             "外形框1左边=30.9\r\n中奖图片顶边=abc\r\n"
                             "[yanse]\r\n主标题字体颜色=255\r\n主标题字体大小=20\r\n"
                             "副标题字体=AR PL UKai CN\r\n副标题字体大小=40\r\n"));
    EXPECT_EQ(s.controls().mainTitle->text(), QStringLiteral("春节大酬宾"));
    // An empty stored subtitle is missing: the design caption stays.
    EXPECT_EQ(s.controls().subtitle->text(), QStringLiteral("--- 现场抽奖仪式 ---"));
    // Positions are taken as integers and may be negative.
    EXPECT_EQ(s.controls().mainTitle->pos(), QPoint(100, -20));
    // 30.9 becomes 30; the unset top keeps the design's 160.
    EXPECT_EQ(s.controls().wheelFrame->pos(), QPoint(30, 160));
    // An unreadable top (abc) gives 0, while the left keeps the design's 20.
    EXPECT_EQ(s.controls().resultPicture->pos(), QPoint(20, 0));
    // Colour present, face missing: the face becomes the default face.
    EXPECT_EQ(s.controls().mainTitle->textColour(), QColor(255, 0, 0));
    // With a colour key present, the size key is applied and the face falls back to the default
    // face.
    EXPECT_EQ(s.controls().mainTitle->font().pointSize(), 20);
    EXPECT_NE(s.controls().mainTitle->font().family(), QStringLiteral("宋体"));
    // No colour key: the other two keys are ignored.
    EXPECT_EQ(s.controls().subtitle->font().family(), QStringLiteral("宋体"));
    EXPECT_EQ(s.controls().subtitle->font().pointSize(), 30);
}

TEST(Composition, PanelValuesStyleAndMusic) {
    ProgramStage s(QStringLiteral("[zbt]\r\n奖品图片宽=300\r\n奖品图片高=9x\r\n自动停止=5\r\n滚动速度=10\r\n"
                             "禁用特效=真\r\n背景音乐=假\r\n样式=zp3\r\n"));
    // The height 9x is read as its leading 9, and the picture frame takes 300 × 9.
    EXPECT_EQ(s.controls().resultPicture->size(), QSize(300, 9));
    EXPECT_EQ(s.panel().pictureWidthEdit->text(), "300");
    EXPECT_EQ(s.panel().pictureHeightEdit->text(), "9");
    EXPECT_EQ(s.panel().autoStopEdit->text(), "5");
    EXPECT_EQ(s.panel().speedEdit->text(), "10");
    EXPECT_TRUE(s.panel().effectsOffBox->isChecked());
    EXPECT_TRUE(s.checked("禁用背景音乐"));
    EXPECT_FALSE(s.checked("启用背景音乐"));
    EXPECT_TRUE(s.checked("样式三"));
    EXPECT_FALSE(s.checked("样式一"));
    // Style zp3 selects style three and its wheel picture from the resources.
    EXPECT_EQ(s.controls().wheelPicture->picture().bytes, ResourceBytes(":/assets/wheel3.jpg"));

    // Only exact values count: "1" does not disable effects, an unknown
    // style shows wheel one with the design check mark.
    ProgramStage other(QStringLiteral("[zbt]\r\n禁用特效=1\r\n样式=zp9\r\n背景音乐=false\r\n"));
    EXPECT_FALSE(other.panel().effectsOffBox->isChecked());
    EXPECT_TRUE(other.checked("样式一"));
    EXPECT_EQ(other.controls().wheelPicture->picture().bytes, ResourceBytes(":/assets/wheel1.jpg"));
    // Only 假 disables music; false leaves it enabled.
    EXPECT_TRUE(other.checked("启用背景音乐"));
}

// The pictures are written after the first start, so restart composes the window again to read
// them.
TEST(Composition, PicturesFromTheEventFolder) {
    ProgramStage s;
    const QByteArray red = test::JpegBytes(Qt::red, {40, 30});
    s.dir.writeBytes(QStringLiteral("奖品图片/4.jpg"), red);
    s.dir.writeBytes(QStringLiteral("底图.jpg"), red);
    s.dir.writeBytes(QStringLiteral("奖品图片/5.jpg"), "not a picture");
    s.restart();
    // File 4.jpg lands in slot index 3: file names count from 1, slots from 0.
    EXPECT_FALSE(s.controls().SlotFrames[3]->picture().image.isNull());
    EXPECT_EQ(s.controls().SlotFrames[3]->picture().bytes, red);
    // 底图.jpg in the event folder becomes the window background.
    EXPECT_FALSE(s.window().backgroundPicture().image.isNull());
    // Undecodable bytes are kept as the picture but show nothing.
    EXPECT_FALSE(s.controls().SlotFrames[4]->picture().isEmpty());
    EXPECT_TRUE(s.controls().SlotFrames[4]->picture().image.isNull());
    EXPECT_TRUE(s.controls().SlotFrames[0]->picture().isEmpty());
}

// Step 3 is not in the table; rows cover 0, 1, 2 and 4 steps.
TEST(WheelLayout, EnlargementStepsMatchTheTable) {
    struct Row {
        int steps, wheel, slotW, slotH, s1x, s1y, s8x, s8y, lx, ly, lw, lh, font;
    };
    const Row rows[] = {{0, 500, 106, 65, 132, 69, 42, 172, 205, 192, 96, 112, 30},
                        {1, 550, 116, 71, 145, 75, 46, 189, 225, 211, 105, 123, 33},
                        {2, 605, 127, 78, 159, 82, 50, 207, 247, 232, 115, 135, 36},
                        {4, 731, 152, 93, 191, 99, 60, 249, 298, 280, 138, 162, 42}};
    for (const Row& r : rows) {
        // Each enlargement is applied to the previous result, so rounding compounds: slot width
        // 106 → 116 → 127, and 152 after four steps.
        WheelLayout layout = BaseWheelLayout();
        for (int i = 0; i < r.steps; ++i)
            layout = EnlargedOnce(layout);
        SCOPED_TRACE(r.steps);
        EXPECT_EQ(layout.frame, QSize(r.wheel, r.wheel));
        EXPECT_EQ(layout.picture, QSize(r.wheel, r.wheel));
        EXPECT_EQ(layout.slotRects[0], QRect(r.s1x, r.s1y, r.slotW, r.slotH));
        EXPECT_EQ(layout.slotRects[7], QRect(r.s8x, r.s8y, r.slotW, r.slotH));
        EXPECT_EQ(layout.startLabel, QRect(r.lx, r.ly, r.lw, r.lh));
        EXPECT_EQ(layout.stopLabel, layout.startLabel);
        EXPECT_EQ(layout.startFontSize, r.font);
        EXPECT_EQ(layout.stopFontSize, r.font);

        // The same through the real widgets.
        ProgramStage s;
        EnlargeWheelTimes(s.window(), r.steps);
        // ReadWheelLayout reads the sizes back from the live widgets, which must equal the
        // computed layout exactly.
        EXPECT_EQ(ReadWheelLayout(s.window()), layout);
    }
}
