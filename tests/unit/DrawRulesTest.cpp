// The draw's rules on stored text: the mode, the units left and the
// design's unit counts.
#include <gtest/gtest.h>

#include <limits>

#include "core/draw/DrawRules.h"
#include "core/store/SettingsStore.h"
#include "support/TempEventFolder.h"

using namespace quillaro;
using quillaro::test::TempEventFolder;

// Each stored lx text is checked twice, parsed directly and read back from a config.a holding it
// under [zbt]; anything but exactly "真" (missing, empty, "true", "1", "真真") gives ByQuantity.
TEST(DrawRules, OnlyExactlyTrueDrawsByProbability) {
    struct Case {
        const char16_t* stored;  // nullptr: the key is missing
        DrawMode mode;
    };
    const Case cases[] = {{nullptr, DrawMode::ByQuantity}, {u"真", DrawMode::ByProbability},
                          {u"假", DrawMode::ByQuantity},  {u"true", DrawMode::ByQuantity},
                          {u"1", DrawMode::ByQuantity},   {u"真真", DrawMode::ByQuantity},
                          {u"", DrawMode::ByQuantity}};
    for (const Case& c : cases) {
        // The trace shows the stored text, or "missing" when there is no key, since nullptr cannot
        // become a QString.
        SCOPED_TRACE(c.stored ? QString::fromUtf16(c.stored).toStdString() : "missing");
        TempEventFolder dir;
        if (c.stored) {
            dir.setConfig(QStringLiteral("zbt"), QStringLiteral("lx"), QString::fromUtf16(c.stored));
            EXPECT_EQ(DrawModeOf(QString::fromUtf16(c.stored)), c.mode);
        }
        // In the missing case the folder has no lx key, so only this read covers the default.
        EXPECT_EQ(DrawModeOf(SettingsFile(dir.files().settingsFile())), c.mode);
    }
}

TEST(DrawRules, EachModeIsStoredAsTheTextThatReadsBackAsIt) {
    for (const DrawMode mode : {DrawMode::ByQuantity, DrawMode::ByProbability}) {
        TempEventFolder dir;
        // The mode is written under keys::kDrawMode, and DrawModeOf must find it there for the
        // round trip to hold.
        ASSERT_TRUE(WriteSetting(dir.files().settingsFile(), keys::kDrawMode, DrawModeText(mode)));
        EXPECT_EQ(DrawModeOf(SettingsFile(dir.files().settingsFile())), mode);
    }
    EXPECT_EQ(DrawModeText(DrawMode::ByProbability), QStringLiteral("真"));
    EXPECT_EQ(DrawModeText(DrawMode::ByQuantity), QStringLiteral("假"));
}

TEST(DrawRules, UnitsLeftAreQuantityMinusWonTruncatedAndShownNeverBelowZero) {
    struct Case {
        const char* quantity;
        const char* won;
        int32_t left;
        const char* shown;
    };
    // Worked cases: "2.9"-"0" truncates to 2, "3"-"0.5" gives 2, "-2.5" gives -2 (toward zero);
    // "abc" counts as 0, so 0-1 is -1; "1e99" saturates at the int32 limits; shown text clamps
    // negatives to "0".
    const Case cases[] = {
        {"5", "2", 3, "3"},       {"5", "", 5, "5"},      {"", "", 0, "0"},         {"2", "3", -1, "0"},
        {"2.9", "0", 2, "2"},     {"3", "0.5", 2, "2"},   {"abc", "1", -1, "0"},    {"10", "x", 10, "10"},
        {"-2.5", "0", -2, "0"},   {"1e99", "1", std::numeric_limits<int32_t>::max(), "2147483647"},
        {"0", "1e99", std::numeric_limits<int32_t>::min(), "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.quantity) + " - " + c.won);
        EXPECT_EQ(UnitsLeft(QString::fromLatin1(c.quantity), QString::fromLatin1(c.won)), c.left);
        EXPECT_EQ(UnitsLeftText(QString::fromLatin1(c.quantity), QString::fromLatin1(c.won)), QString::fromLatin1(c.shown));
    }
}

// The whole array is compared, so its eight counts and their order are fixed.
TEST(DrawRules, TheDesignsUnitCounts) {
    EXPECT_EQ(kDesignUnitCounts, (std::array<int32_t, 8>{1, 2, 4, 8, 10, 15, 20, 50}));
}
