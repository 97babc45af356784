// The time as the journal writes it, and the check that a field has that form.
#include <gtest/gtest.h>

#include "core/text/TimeText.h"

using namespace quillaro;

TEST(TimeText, LocalTimeToTheMillisecondWithLeadingZeros) {
    EXPECT_EQ(TimeText(QDateTime(QDate(2026, 5, 1), QTime(9, 3, 7, 42))), QStringLiteral("2026-05-01 09:03:07.042"));
    EXPECT_EQ(TimeText(QDateTime(QDate(1999, 12, 31), QTime(23, 59, 59, 999))),
              QStringLiteral("1999-12-31 23:59:59.999"));
    // What is written is always of the form the reader takes.
    EXPECT_TRUE(IsTimeText(TimeText(QDateTime(QDate(2026, 1, 2), QTime(0, 0))).toLatin1()));
}

TEST(TimeText, OnlyTheWrittenFormIsTakenDigitForDigit) {
    struct Case {
        const char* text;
        bool isTime;
    };
    const Case cases[] = {
        {"2026-05-01 09:03:07.042", true},   {"2026-13-45 99:99:99.999", true},  // the form, not the calendar
        {"2026-05-01 09:03:07.04", false},   {"2026-05-01 09:03:07.0420", false}, {"2026-05-01T09:03:07.042", false},
        {"2026/05/01 09:03:07.042", false},  {"2026-05-01 09:03:07,042", false},  {"x026-05-01 09:03:07.042", false},
        {"2026-05-01 09:03:0a.042", false},  {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsTimeText(QByteArrayView(c.text)), c.isTime) << c.text;
}
