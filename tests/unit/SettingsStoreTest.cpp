/*
 * Tests for ReadSetting and WriteSetting on the GBK-encoded config.a profile file. Reading follows
 * profile-file rules: names in any case, blanks and quotes trimmed, only the first section or key
 * of a repeated name counts, and long values are cut. Writing rewrites a matching line in place,
 * adds a new key after the last key of its section and a new section at the end, and keeps every
 * other byte. Failed writes, from a read-only or missing folder or an empty key, return a false
 * WriteResult.
 */
#include <gtest/gtest.h>

#include "core/store/SettingsStore.h"
#include "core/text/Messages.h"
#include "core/text/Gb18030.h"
#include "support/ReadOnlyFolder.h"
#include "support/TempEventFolder.h"

using namespace quillaro;
using quillaro::test::TempEventFolder;

namespace {
// Builds a QString from a UTF-16 literal so the Chinese names can be written inline.
QString S(const char16_t* s) { return QString::fromUtf16(s); }
}  // namespace

// Reading hand-made files: every case is a file, a lookup and the answer.
TEST(ReadSetting, FollowsTheProfileFileRules) {
    struct Case {
        const char* name;
        QByteArray file;  // raw bytes on disk
        const char16_t* section;
        const char16_t* key;
        const char16_t* expected;
    };
    // ini::Encode turns the whole "key=value" line into GBK bytes, so both the key and the value
    // sit on disk as GBK.
    const QByteArray gbkTitle = ini::Encode(S(u"主标题=购物有奖活动"));
    const Case cases[] = {
        {"plain", "[zbt]\r\nlx=abc\r\n", u"zbt", u"lx", u"abc"},
        {"GBK key and value", "[zbt]\r\n" + gbkTitle + "\r\n", u"zbt", u"主标题", u"购物有奖活动"},
        {"capital section and key", "[ZBT]\r\nLX=x\r\n", u"zbt", u"lx", u"x"},
        {"caller in capitals", "[zbt]\r\nlx=x\r\n", u"ZbT", u"LX", u"x"},
        {"blank-padded value", "[zbt]\r\nk=  a b \t\r\n", u"zbt", u"k", u"a b"},
        {"double quotes", "[zbt]\r\nk=\" a \"\r\n", u"zbt", u"k", u" a "},
        {"single quotes", "[zbt]\r\nk='q'\r\n", u"zbt", u"k", u"q"},
        {"unmatched quotes kept", "[zbt]\r\nk=\"q'\r\n", u"zbt", u"k", u"\"q'"},
        {"blanks round the key", "[zbt]\r\n  k  =v\r\n", u"zbt", u"k", u"v"},
        {"blanks round the section", "  [ zbt ]  \r\nk=v\r\n", u"zbt", u"k", u"v"},
        {"LF-only lines", "[a]\nk=1\n[zbt]\nk=2\n", u"zbt", u"k", u"2"},
        {"no final line break", "[zbt]\r\nk=last", u"zbt", u"k", u"last"},
        {"blank lines and comments", "\r\n; note\r\n[zbt]\r\n\r\n;k=no\r\nk=yes\r\n", u"zbt", u"k", u"yes"},
        {"line without =", "[zbt]\r\njunk\r\nk=v\r\n", u"zbt", u"k", u"v"},
        {"first of repeated keys", "[zbt]\r\nk=1\r\nk=2\r\n", u"zbt", u"k", u"1"},
        {"first of repeated sections", "[zbt]\r\nk=1\r\n[zbt]\r\nk=2\r\nm=3\r\n", u"zbt", u"m", u""},
        {"key of another section", "[yanse]\r\nk=1\r\n[zbt]\r\n", u"zbt", u"k", u""},
        {"empty value", "[zbt]\r\nk=\r\n", u"zbt", u"k", u""},
        {"= inside the value", "[zbt]\r\nk=a=b\r\n", u"zbt", u"k", u"a=b"},
        {"leading controls skipped in names", "[zbt]\r\nk=v\r\n", u" \tzbt", u"\x01k", u"v"},
    };
    for (const Case& c : cases) {
        TempEventFolder dir;
        dir.writeBytes(QStringLiteral("config.a"), c.file);
        // An empty default is passed, so a missing key and an empty value both read as "". This is
        // why the "key of another section" and "first of repeated sections" cases expect "".
        EXPECT_EQ(ReadSetting(dir.files().settingsFile(), S(c.section), S(c.key), QStringLiteral("")),
                  S(c.expected))
            << c.name;
    }
}

TEST(ReadSetting, MissingFileSectionOrKeyGivesTheDefault) {
    TempEventFolder dir;
    const QString file = dir.files().settingsFile();
    // With no default given, a missing file reads as a null QString.
    EXPECT_EQ(ReadSetting(file, "zbt", "k"), QString());
    EXPECT_EQ(ReadSetting(file, "zbt", "k", "d"), "d");
    dir.writeBytes("config.a", "[zbt]\r\nk=v\r\n");
    EXPECT_EQ(ReadSetting(file, "yanse", "k", "d"), "d");
    EXPECT_EQ(ReadSetting(file, "zbt", "other", "d"), "d");
    // A present but empty value is not missing.
    dir.writeBytes("config.a", "[zbt]\r\nk=\r\n");
    EXPECT_EQ(ReadSetting(file, "zbt", "k", "d"), "");
}

TEST(ReadSetting, EmptyNameAfterSkippingControlsGivesEmptyText) {
    TempEventFolder dir;
    dir.writeBytes("config.a", "[zbt]\r\nk=v\r\n");
    const QString file = dir.files().settingsFile();
    // A section, key or file name that is empty once its leading controls are skipped gives ""
    // rather than the default "d".
    EXPECT_EQ(ReadSetting(file, " \t", "k", "d"), "");
    EXPECT_EQ(ReadSetting(file, "zbt", "  ", "d"), "");
    EXPECT_EQ(ReadSetting("  ", "zbt", "k", "d"), "");
    // Writing under such an empty key is refused, and the file is left unchanged.
    EXPECT_FALSE(WriteSetting(file, "zbt", " ", "x"));
    EXPECT_EQ(dir.readBytes("config.a"), QByteArray("[zbt]\r\nk=v\r\n"));
}

TEST(ReadSetting, LongValuesAreCutAt10239Bytes) {
    TempEventFolder dir;
    const QByteArray longValue(20000, 'x');
    dir.writeBytes("config.a", "[zbt]\r\nk=" + longValue + "\r\n");
    // A 20000-byte value comes back cut to 10239 bytes.
    EXPECT_EQ(ReadSetting(dir.files().settingsFile(), "zbt", "k").size(), 10239);
    // A cut through a two-byte character drops the half character.
    const QString chinese(6000, QChar(0x4e2d));  // 中, two bytes each
    dir.writeBytes("config.a", "[zbt]\r\nk=" + ini::Encode(chinese) + "\r\n");
    // 6000 two-byte characters make 12000 bytes. The 10239-byte cut keeps 5119 whole characters
    // (10238 bytes) and drops the single byte left over.
    EXPECT_EQ(ReadSetting(dir.files().settingsFile(), "zbt", "k"), chinese.left(5119));
}

TEST(WriteSetting, CreatesFileSectionsAndKeysInOrder) {
    TempEventFolder dir;
    const QString file = dir.files().settingsFile();
    EXPECT_TRUE(WriteSetting(file, "zbt", S(u"界面大小"), S(u"全屏")));
    // The first write creates the file with its section and key, encoded as GBK.
    EXPECT_EQ(dir.readBytes("config.a"), ini::Encode(S(u"[zbt]\r\n界面大小=全屏\r\n")));
    EXPECT_TRUE(WriteSetting(file, "yanse", S(u"主标题字体"), S(u"宋体")));
    EXPECT_TRUE(WriteSetting(file, "zbt", "lx", S(u"真")));
    EXPECT_TRUE(WriteSetting(file, "yanse", S(u"主标题字体大小"), "20"));
    // lx joins the existing [zbt] after its last key, and [yanse] is added at the end. readText
    // decodes the file, so the expected text here is Unicode.
    EXPECT_EQ(dir.readText("config.a"),
              S(u"[zbt]\r\n界面大小=全屏\r\nlx=真\r\n[yanse]\r\n主标题字体=宋体\r\n主标题字体大小=20\r\n"));
}

TEST(WriteSetting, RewritesAnExistingLineInPlace) {
    TempEventFolder dir;
    const QString file = dir.files().settingsFile();
    // This hand-made file has a comment, a section in capitals, LF-only lines and a blank line
    // before the next section.
    dir.writeBytes("config.a", "; kept\n[ZBT]\nA=1\nLX=old\n\n[other]\nlx=x\n");
    EXPECT_TRUE(WriteSetting(file, "zbt", "lx", "new"));
    // Only the value changes: the key keeps its spelling "LX", the lines keep their LF ends, and
    // the key of the same name in [other] is left alone.
    EXPECT_EQ(dir.readBytes("config.a"), QByteArray("; kept\n[ZBT]\nA=1\nLX=new\n\n[other]\nlx=x\n"));
    // A new key goes after the last key of its section, before the blank line.
    EXPECT_TRUE(WriteSetting(file, "zbt", "b", "2"));
    EXPECT_EQ(dir.readBytes("config.a"), QByteArray("; kept\n[ZBT]\nA=1\nLX=new\nb=2\n\n[other]\nlx=x\n"));
    EXPECT_EQ(ReadSetting(file, "other", "lx"), "x");
}

TEST(WriteSetting, RoundTripsTextsThroughGbkBytes) {
    TempEventFolder dir;
    const QString file = dir.files().settingsFile();
    // The null QString at the end checks that an empty value also round-trips.
    const QString values[] = {S(u"某某大卖场购物有奖活动"), S(u"--- 现场抽奖仪式 ---"), QString()};
    for (const QString& v : values) {
        ASSERT_TRUE(WriteSetting(file, "zbt", S(u"主标题"), v));
        EXPECT_EQ(ReadSetting(file, "zbt", S(u"主标题")), v);
    }
    // On disk the Chinese text is GBK.
    ASSERT_TRUE(WriteSetting(file, "zbt", S(u"主标题"), S(u"中")));
    EXPECT_TRUE(dir.readBytes("config.a").contains(QByteArray("\xd6\xd0")));
    // A blank-padded subtitle comes back trimmed.
    ASSERT_TRUE(WriteSetting(file, "zbt", S(u"副标题"), S(u" 副 ")));
    // Blanks are trimmed on reading, so the padding written to disk does not come back.
    EXPECT_EQ(ReadSetting(file, "zbt", S(u"副标题")), S(u"副"));
}

// What GBK lacks goes through GB18030's four-byte characters.
TEST(WriteSetting, RoundTripsTextsOutsideGbk) {
    // Without a whole GB18030 code page, characters outside GBK cannot round-trip, so the test is
    // skipped.
    if (!HasWholeGb18030())
        GTEST_SKIP() << "this system has no code page 54936 (wine 8 has only 936, GBK): characters outside GBK "
                        "would be written as \"?\"";
    TempEventFolder dir;
    const QString file = dir.files().settingsFile();
    // The value mixes a character outside the BMP, an emoji and the euro sign, none of which GBK
    // holds.
    const QString v = S(u"€ 𠀀 emoji 🎉");
    ASSERT_TRUE(WriteSetting(file, "zbt", S(u"主标题"), v));
    EXPECT_EQ(ReadSetting(file, "zbt", S(u"主标题")), v);
}

TEST(WriteSetting, KeepsForeignBytesOfOtherLines) {
    TempEventFolder dir;
    const QByteArray odd("[zbt]\r\nx=\xff\xfe\x80\r\n");
    dir.writeBytes("config.a", odd);
    EXPECT_TRUE(WriteSetting(dir.files().settingsFile(), "zbt", "k", "v"));
    // The bytes on the x line are not valid text, yet they are copied through unchanged. The new
    // key is appended after them.
    EXPECT_EQ(dir.readBytes("config.a"), odd + "k=v\r\n");
}

TEST(WriteSetting, ALineBreakInAValueCannotSplitTheFile) {
    TempEventFolder dir;
    const QString file = dir.files().settingsFile();
    EXPECT_TRUE(WriteSetting(file, "zbt", "k", "a\r\n[evil]\nb"));
    // The CR and the LF each become a space, so "\r\n" turns into two spaces and "\n" into one.
    // The [evil] text stays inside the value and never becomes a section.
    EXPECT_EQ(ReadSetting(file, "zbt", "k"), "a  [evil] b");
    EXPECT_EQ(ReadSetting(file, "evil", "b", "none"), "none");
}

// A read-only folder (a read-only mount for the administrator, a folder
// without write permission for anyone else): its settings read as usual, and
// a change is refused with the reason.
TEST(WriteSetting, ReportsFailureInAReadOnlyFolder) {
    TempEventFolder dir;
    dir.writeBytes("config.a", "[zbt]\r\nk=v\r\n");
    const QString file = dir.files().settingsFile();
    {
        // The folder stays read-only only while readOnly is alive, so the read after this block
        // sees the folder as it was restored.
        const test::ReadOnlyFolder readOnly(dir.path(""));
        // The test is skipped where this system or user cannot make the folder read-only.
        if (!readOnly.ok())
            GTEST_SKIP() << readOnly.skipReason();
        EXPECT_EQ(ReadSetting(file, "zbt", "k"), "v");
        const WriteResult result = WriteSetting(file, "zbt", "k", "w");
        EXPECT_FALSE(result);
        // Beyond returning false, the result carries the write-protected reason.
        EXPECT_EQ(result.reason, reasons::kWriteProtected);
    }
    EXPECT_EQ(ReadSetting(file, "zbt", "k"), "v");
}

TEST(WriteSetting, ReportsFailureWhenTheFolderIsMissing) {
    TempEventFolder dir;
    // Missing folders along the path are not created, so the write fails.
    EXPECT_FALSE(WriteSetting(dir.path("no/such/folder/config.a"), "zbt", "k", "v"));
}
