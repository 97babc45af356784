/*
 * Tests for ResultsStore, which keeps won counts in the jieguo.a file of an event folder, in
 * section zjjg under keys j1 to j8. Counts are written and read back as text, and slot numbers
 * outside 1 to 8 are turned away. Clearing sets all eight keys to zero. The tests also check that
 * a write which cannot reach the disk reports failure instead of passing silently.
 */
#include <gtest/gtest.h>

#include <QDir>

#include "core/store/ResultsStore.h"
#include "support/TempEventFolder.h"

using namespace quillaro;
using quillaro::test::TempEventFolder;

TEST(ResultsStore, WonCountsLiveInZjjgOfJieguo) {
    TempEventFolder dir;
    const ResultsStore store(dir.files());
    // Reading when no file exists gives empty text and does not create jieguo.a, as the next check
    // shows.
    EXPECT_EQ(store.ReadWonCount(3), "");  // no file yet
    EXPECT_FALSE(dir.exists("jieguo.a"));

    ASSERT_TRUE(store.WriteWonCount(3, "2.5"));
    ASSERT_TRUE(store.WriteWonCount(8, "12"));
    // Keys are added in the order they were first written, with CRLF line ends. The settings file
    // config.a is not touched.
    EXPECT_EQ(dir.readBytes("jieguo.a"), QByteArray("[zjjg]\r\nj3=2.5\r\nj8=12\r\n"));
    EXPECT_FALSE(dir.exists("config.a"));
    EXPECT_EQ(store.ReadWonCount(3), "2.5");
    EXPECT_EQ(store.ReadWonCount(8), "12");
    EXPECT_EQ(store.ReadWonCount(1), "");

    // Hand-edited files are read with the profile rules (names in any case).
    dir.writeBytes("jieguo.a", "[ZJJG]\r\nJ2= 7 \r\n");
    // The key name is matched in any case, and the blanks around the value are trimmed, so " 7 "
    // reads back as "7".
    EXPECT_EQ(store.ReadWonCount(2), "7");
}

TEST(ResultsStore, SlotsOutsideOneToEightAreNeitherReadNorWritten) {
    TempEventFolder dir;
    dir.writeBytes("jieguo.a", "[zjjg]\r\nj0=4\r\nj9=5\r\n");
    const ResultsStore store(dir.files());
    // j0 and j9 are present in the file, yet they still read as empty. This shows the refusal
    // comes from the slot range, not from a missing key.
    for (int slot : {0, 9, -1}) {
        EXPECT_EQ(store.ReadWonCount(slot), "") << slot;
        EXPECT_FALSE(store.WriteWonCount(slot, "1")) << slot;
    }
    // Refused writes leave the file byte for byte as it was.
    EXPECT_EQ(dir.readBytes("jieguo.a"), QByteArray("[zjjg]\r\nj0=4\r\nj9=5\r\n"));
}

TEST(ResultsStore, ClearingWritesZeroToAllEightKeysInOrder) {
    {
        TempEventFolder dir;  // no file: created with j1..j8 in order
        // On a fresh folder the file is created holding j1 to j8 in numeric order.
        ASSERT_TRUE(ResultsStore(dir.files()).ClearWonCounts());
        EXPECT_EQ(dir.readBytes("jieguo.a"),
                  QByteArray("[zjjg]\r\nj1=0\r\nj2=0\r\nj3=0\r\nj4=0\r\nj5=0\r\nj6=0\r\nj7=0\r\nj8=0\r\n"));
    }
    {
        TempEventFolder dir;  // keys of earlier wins stay where they are
        dir.writeBytes("jieguo.a", "[zjjg]\r\nj5=3\r\nj2=1.5\r\n");
        ASSERT_TRUE(ResultsStore(dir.files()).ClearWonCounts());
        EXPECT_EQ(dir.readBytes("jieguo.a"),
                  QByteArray("[zjjg]\r\nj5=0\r\nj2=0\r\nj1=0\r\nj3=0\r\nj4=0\r\nj6=0\r\nj7=0\r\nj8=0\r\n"));
    }
}

TEST(ResultsStore, FailedWritesAreReported) {
    // An event folder that does not exist.
    const ResultsStore missing(ProgramFiles(QDir::tempPath() + "/quillaro-no-such-dir/sub"));
    EXPECT_FALSE(missing.WriteWonCount(1, "1"));
    EXPECT_FALSE(missing.ClearWonCounts());

    // jieguo.a is a folder.
    TempEventFolder dir;
    // A folder named jieguo.a blocks both writing and clearing, and reading from it gives empty
    // text.
    ASSERT_TRUE(QDir().mkpath(dir.path("jieguo.a")));
    const ResultsStore blocked(dir.files());
    EXPECT_FALSE(blocked.WriteWonCount(4, "1"));
    EXPECT_FALSE(blocked.ClearWonCounts());
    EXPECT_EQ(blocked.ReadWonCount(4), "");
}
