// The settings and results files are GB18030 (GBK for everything GBK has):
// every build writes the same bytes for the same text, whatever converts it
// (Qt's codecs on Linux, Windows' code page 54936, or 936 where wine lacks
// 54936). The bytes below are what the Linux build writes.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>

#include "core/store/SettingsStore.h"
#include "core/text/Gb18030.h"
#include "support/TempEventFolder.h"

using namespace quillaro;
using quillaro::test::TempEventFolder;

namespace {

struct Case {
    const char16_t* text;
    const char* hex;
};

void expectBothWays(const Case& c) {
    const QString text = QString::fromUtf16(c.text);
    const QByteArray bytes = QByteArray::fromHex(c.hex);
    SCOPED_TRACE(text.toStdString());
    EXPECT_EQ(EncodeGb18030(text).toHex(), bytes.toHex());
    EXPECT_EQ(DecodeGb18030(bytes), text);
    EXPECT_EQ(ini::Encode(text), bytes);
    EXPECT_EQ(ini::Decode(bytes), text);
}

}  // namespace

TEST(Gb18030, TextWithinGbkIsTheSameBytesEverywhere) {
    const Case cases[] = {
        {u"[zbt]\r\nlx=3", "5b7a62745d0d0a6c783d33"},
        {u"主标题=购物有奖活动", "d6f7b1eacce23db9baceefd3d0bdb1bbeeb6af"},
        {u"界面大小=全屏", "bde7c3e6b4f3d0a13dc8abc6c1"},
        {u"５０个·一等奖", "a3b5a3b0b8f6a1a4d2bbb5c8bdb1"},
    };
    for (const Case& c : cases)
        expectBothWays(c);
    EXPECT_TRUE(EncodeGb18030(QString()).isEmpty());
    EXPECT_TRUE(DecodeGb18030(QByteArray()).isEmpty());
}

// A new settings file, written and read back through the store.
TEST(Gb18030, ASettingsFileHoldsTheLinuxBuildsBytes) {
    TempEventFolder dir;
    const QString path = dir.files().settingsFile();
    ASSERT_TRUE(WriteSetting(path, "zbt", QStringLiteral("界面大小"), QStringLiteral("全屏")));
    ASSERT_TRUE(WriteSetting(path, "zbt", QStringLiteral("主标题"), QStringLiteral("购物有奖活动")));
    EXPECT_EQ(dir.readBytes("config.a").toHex(),
              QByteArray::fromHex("5b7a62745d0d0a"                            // [zbt] CR LF
                                  "bde7c3e6b4f3d0a13dc8abc6c10d0a"            // 界面大小=全屏 CR LF
                                  "d6f7b1eacce23db9baceefd3d0bdb1bbeeb6af0d0a")  // 主标题=购物有奖活动 CR LF
                  .toHex());
    EXPECT_EQ(ReadSetting(path, "zbt", QStringLiteral("主标题")), QStringLiteral("购物有奖活动"));
}

// What GBK lacks: four bytes a character (and the euro sign, which GBK's
// Windows code page puts at 0x80).
TEST(Gb18030, TextOutsideGbkTakesFourBytes) {
    if (!HasWholeGb18030())
        GTEST_SKIP() << "this system has no code page 54936 (wine 8 has only 936, GBK): characters outside GBK "
                        "would be written as \"?\"";
    const Case cases[] = {
        {u"😀", "9439fc36"},
        {u"㐀", "8139ee39"},
        {u"€", "a2e3"},
        {u"奖😀品", "bdb19439fc36c6b7"},
    };
    for (const Case& c : cases)
        expectBothWays(c);
}
