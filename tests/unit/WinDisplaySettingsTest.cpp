// What the stored prize names and the win's display settings mean, read
// from real config.a files.
#include <gtest/gtest.h>

#include "core/store/DisplayChoices.h"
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
