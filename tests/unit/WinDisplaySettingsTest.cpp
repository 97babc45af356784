// What the stored prize names and the win's display settings mean, read
// from real config.a files.
#include <gtest/gtest.h>

#include <QSize>

#include "core/store/DisplaySettings.h"
#include "core/store/PrizeNames.h"
#include "core/store/SettingsStore.h"
#include "support/TempEventFolder.h"

using namespace quillaro;
using quillaro::test::TempEventFolder;

TEST(PrizeNames, EachSlotReadsItsOwnKeyWithoutSurroundingBlanks) {
    TempEventFolder dir;
    dir.writeText(QStringLiteral("config.a"),
                  QStringLiteral("[zbt]\r\n一=5\r\n名称一=电动车\r\n名称三=  二等奖 电饭煲  \r\n名称八=\"谢谢参与\"\r\n"
                                 "名称五=\r\n[yanse]\r\n名称二=not this section\r\n"));
    const std::array<QString, 8> expected = {"电动车", "", "二等奖 电饭煲", "", "", "", "", "谢谢参与"};
    EXPECT_EQ(ReadPrizeNames(dir.files()), expected);
    for (int slot = 1; slot <= 8; ++slot)
        EXPECT_EQ(ReadPrizeName(dir.files(), slot), expected[slot - 1]) << slot;
    EXPECT_EQ(ReadPrizeName(dir.files(), 0), QString());
    EXPECT_EQ(ReadPrizeName(dir.files(), 9), QString());

    // No file at all: no names.
    TempEventFolder empty;
    EXPECT_EQ(ReadPrizeNames(empty.files()), (std::array<QString, 8>{}));
}

// Each switch as stored: missing, "真", "假" and anything else.
TEST(WinDisplaySettings, StoredValuesReadAsTheirSwitchSays) {
    struct Case {
        const char* stored;  // nullptr: no key
        bool banner;
        bool slowLanding;
        HighlightStyle highlight;
    };
    const Case cases[] = {
        {nullptr, true, false, HighlightStyle::Classic},
        {"真", true, true, HighlightStyle::Classic},
        {"假", false, false, HighlightStyle::Classic},
        {"", true, false, HighlightStyle::Classic},
        {"true", true, false, HighlightStyle::Classic},
        {"0", true, false, HighlightStyle::Classic},
        {"经典", true, false, HighlightStyle::Classic},
        {"光圈", true, false, HighlightStyle::Halo},
        {"光圈 ", true, false, HighlightStyle::Halo},  // the reader trims
        {"光圈光圈", true, false, HighlightStyle::Classic},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "(missing)");
        TempEventFolder dir;
        QString config = QStringLiteral("[zbt]\r\n");
        if (c.stored) {
            for (const SettingKey& key : {keys::kWinnerBanner, keys::kSlowLanding, keys::kHighlightStyle})
                config += key.nameText() + u'=' + QString::fromUtf8(c.stored) + QStringLiteral("\r\n");
        }
        dir.writeText(QStringLiteral("config.a"), config);
        const SettingsFile settings(dir.files().settingsFile());
        EXPECT_EQ(WinnerBannerOn(settings.read(keys::kWinnerBanner)), c.banner);
        EXPECT_EQ(SlowLandingOn(settings.read(keys::kSlowLanding)), c.slowLanding);
        EXPECT_EQ(HighlightStyleOf(settings.read(keys::kHighlightStyle)), c.highlight);
    }
    EXPECT_EQ(HighlightStyleText(HighlightStyle::Halo), QStringLiteral("光圈"));
    EXPECT_EQ(HighlightStyleText(HighlightStyle::Classic), QStringLiteral("经典"));
}

// The panel's whole value: a missing file gives the defaults; a stored value
// reads back as stored, a size as the pixels it is applied as; written into
// a new file and read again, the value is the same.
TEST(DisplaySettings, ReadWriteAndReadAgain) {
    TempEventFolder empty;
    EXPECT_EQ(ReadDisplaySettings(SettingsFile(empty.files().settingsFile())), DisplaySettings{});

    TempEventFolder dir;
    dir.writeText(QStringLiteral("config.a"),
                  QStringLiteral("[zbt]\r\n奖品图片宽=300.7\r\n奖品图片高=-9\r\n滚动速度=abc\r\n禁用特效=真\r\n"
                                 "自动停止=2.5\r\n计次=3\r\n中奖横幅=假\r\n减速停止=真\r\n高亮样式=光圈\r\n"
                                 "图片比例=裁切\r\n"));
    DisplaySettings expected;
    expected.resultPictureWidth = QStringLiteral("300");
    expected.resultPictureHeight = QStringLiteral("0");
    expected.stepInterval = QStringLiteral("abc");  // kept as typed; the draw falls back to the design speed
    expected.effectsOff = true;
    expected.autoStop = QStringLiteral("2.5");
    expected.wheelSteps = QStringLiteral("3");
    expected.winnerBanner = false;
    expected.slowLanding = true;
    expected.highlightStyle = HighlightStyle::Halo;
    expected.pictureFit = PictureFit::Crop;
    const DisplaySettings read = ReadDisplaySettings(SettingsFile(dir.files().settingsFile()));
    EXPECT_EQ(read, expected);
    EXPECT_EQ(ResultPictureSize(read), QSize(300, 0));

    TempEventFolder copy;
    SettingsFile written(copy.files().settingsFile());
    WriteDisplaySettings(written, read);
    ASSERT_TRUE(written.save());
    EXPECT_EQ(ReadDisplaySettings(SettingsFile(copy.files().settingsFile())), read);
    // In the order the keys have always had in a new file.
    EXPECT_TRUE(copy.readText(QStringLiteral("config.a"))
                    .startsWith(QStringLiteral("[zbt]\r\n奖品图片高=0\r\n奖品图片宽=300\r\n滚动速度=abc\r\n")));
}

// "图片比例": exactly "保持" or "裁切"; anything else, missing too, stretches.
TEST(DisplaySettings, PictureFitReadsOnlyItsTwoWordsAndWritesBack) {
    const std::pair<const char*, PictureFit> cases[] = {
        {"", PictureFit::Stretch},     {"拉伸", PictureFit::Stretch}, {"保持", PictureFit::Keep},
        {"裁切", PictureFit::Crop},    {" 保持", PictureFit::Stretch}, {"keep", PictureFit::Stretch},
    };
    for (const auto& [stored, fit] : cases) {
        EXPECT_EQ(PictureFitOf(QString::fromUtf8(stored)), fit) << stored;
        EXPECT_EQ(PictureFitOf(PictureFitText(fit)), fit);
    }
}
