#include <gtest/gtest.h>

#include "core/host/HostRandom.h"
#include "support/ScriptedHost.h"

using namespace quillaro;

TEST(HostRandom, RangeIncludesBothBoundsAndNothingElse) {
    HostRandom random;
    random.seedFromTick(12345);
    bool seen[3] = {};
    for (int i = 0; i < 1000; ++i) {
        const int v = random.inRange(4, 6);
        ASSERT_GE(v, 4);
        ASSERT_LE(v, 6);
        seen[v - 4] = true;
    }
    EXPECT_TRUE(seen[0] && seen[1] && seen[2]);
}

TEST(HostRandom, RawValuesStayIn15Bits) {
    HostRandom random;
    random.seed(0);
    // The first value of the classic generator from seed 0: (2531011 >> 16) & 0x7fff.
    EXPECT_EQ(random.next(), 38);
    for (int i = 0; i < 10000; ++i) {
        const int r = random.next();
        ASSERT_GE(r, 0);
        ASSERT_LE(r, 32767);
    }
}

TEST(HostRandom, ReseedingAtTheSameTickStillGivesNewNumbers) {
    // The counter grows at every seeding by ((tick + counter) AND 255) + 100,
    // so two showings started within the same millisecond do not repeat
    // each other: the seeds here are 1000, 1332 and 1484.
    HostRandom random;
    const int firstValues[] = {3304, 4388, 4884};
    for (int first : firstValues) {
        random.seedFromTick(1000);
        EXPECT_EQ(random.next(), first);
    }
}

TEST(ScriptedHost, AnswersFromQueuesAndRecords) {
    ScriptedHost host;
    host.messageAnswers = {kAnswerCancel};
    EXPECT_EQ(host.messageBox(QStringLiteral("a"), kOkCancel, QString()), kAnswerCancel);
    EXPECT_EQ(host.messageBox(QStringLiteral("b"), kOkOnly, QStringLiteral("c")), kAnswerOk);
    ASSERT_EQ(host.messages.size(), 2);
    EXPECT_EQ(host.messages[0].caption, QStringLiteral("信息："));
    EXPECT_EQ(host.messages[1].caption, QStringLiteral("c"));
    EXPECT_FALSE(host.inputBox(QStringLiteral("p"), QStringLiteral("t"), QStringLiteral("i"), true).confirmed);
    EXPECT_TRUE(host.inputs[0].masked);
    EXPECT_FALSE(host.openFile(QStringLiteral("x|*.jpg")).confirmed);
    EXPECT_FALSE(host.chooseFont(QFont(), 0x00112233).confirmed);
    ASSERT_EQ(host.fontOffers.size(), 1);
    EXPECT_EQ(host.fontOffers[0].colour, 0x00112233u);
}
