// The password as config.a keeps it: stored enciphered, read back and
// compared as GBK bytes, exactly.
#include <gtest/gtest.h>

#include "core/cipher/Password.h"
#include "core/cipher/PasswordCipher.h"
#include "support/ReadOnlyFolder.h"
#include "support/ScriptedHost.h"
#include "support/TempEventFolder.h"

using namespace quillaro;
using quillaro::test::TempEventFolder;

// Starts from an empty folder, where nothing is stored: the current password reads as empty, so
// only an empty typed text matches it and even a single space does not.
TEST(StoredPassword, NoneUntilSetThenOnlyTheExactTextMatches) {
    TempEventFolder dir;
    ScriptedHost host;
    EXPECT_TRUE(CurrentPassword(dir.files()).isEmpty());
    EXPECT_TRUE(IsCurrentPassword(dir.files(), QString()));
    EXPECT_FALSE(IsCurrentPassword(dir.files(), QStringLiteral(" ")));

    const QString password = QStringLiteral("抽奖 2026");
    // The value passed in is the encoded bytes, so the size check below counts encoded bytes
    // rather than QString characters.
    ASSERT_TRUE(StorePassword(dir.files(), ini::Encode(password), host));
    // Enciphered: two salt letters, then two letters a byte.
    const QString stored = dir.config(QStringLiteral("password"));
    EXPECT_EQ(stored.size(), 2 + 2 * ini::Encode(password).size());
    EXPECT_FALSE(stored.contains(QStringLiteral("抽奖")));
    EXPECT_EQ(CurrentPassword(dir.files()), ini::Encode(password));
    // Each typed text has to agree through the file and through PasswordMatches on the read-back
    // bytes. A trailing space, a dropped space, an empty text and a missing last character all
    // fail.
    const struct {
        const char16_t* typed;
        bool matches;
    } cases[] = {{u"抽奖 2026", true}, {u"抽奖 2026 ", false}, {u"抽奖2026", false}, {u"", false}, {u"抽奖 202", false}};
    for (const auto& c : cases) {
        const QString typed = QString::fromUtf16(c.typed);
        EXPECT_EQ(IsCurrentPassword(dir.files(), typed), c.matches) << typed.toStdString();
        EXPECT_EQ(PasswordMatches(CurrentPassword(dir.files()), typed), c.matches) << typed.toStdString();
    }
}

TEST(StoredPassword, APasswordOfTheLongestLengthComesBackWholeAndAnEmptyOneClearsIt) {
    TempEventFolder dir;
    ScriptedHost host;
    // Filling with a single ASCII letter keeps the byte count equal to the character count, so the
    // Latin-1 text below types it back exactly.
    const QByteArray longest(kMaxPasswordBytes, 'k');
    ASSERT_TRUE(StorePassword(dir.files(), longest, host));
    EXPECT_EQ(CurrentPassword(dir.files()), longest);
    EXPECT_TRUE(IsCurrentPassword(dir.files(), QString::fromLatin1(longest)));
    // One byte more would not be read back whole.
    EXPECT_EQ(2 + 2 * (kMaxPasswordBytes + 1), kMaxValueBytes + 1);
    // Storing empty bytes returns to the unset state, in which an empty typed text matches again.
    ASSERT_TRUE(StorePassword(dir.files(), QByteArray(), host));
    EXPECT_TRUE(IsCurrentPassword(dir.files(), QString()));
}

TEST(StoredPassword, AStoreThatCannotBeWrittenSaysWhyAndKeepsTheOldPassword) {
    TempEventFolder dir;
    ScriptedHost host;
    ASSERT_TRUE(StorePassword(dir.files(), "old", host));
    {
        // The folder cannot be made read-only on every system, so the test skips instead of
        // failing when the guard reports that.
        const test::ReadOnlyFolder readOnly(dir.path(""));
        if (!readOnly.ok())
            GTEST_SKIP() << readOnly.skipReason();
        const WriteResult refused = StorePassword(dir.files(), "new", host);
        EXPECT_FALSE(refused.ok);
        EXPECT_FALSE(refused.reason.isEmpty());
        // The refused store must leave the earlier password in place.
        EXPECT_TRUE(IsCurrentPassword(dir.files(), QStringLiteral("old")));
    }
    // Once the guard is out of scope the folder is writable again, and the same store now
    // succeeds.
    ASSERT_TRUE(StorePassword(dir.files(), "new", host));
    EXPECT_TRUE(IsCurrentPassword(dir.files(), QStringLiteral("new")));
}
