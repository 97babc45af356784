#include <gtest/gtest.h>

#include <set>

#include "core/cipher/PasswordCipher.h"
#include "core/store/SettingsStore.h"
#include "support/ScriptedHost.h"

using namespace quillaro;
using PasswordCipher::Decipher;
using PasswordCipher::Encipher;
using PasswordCipher::kKeyText;

namespace {

QByteArray Bytes(std::initializer_list<int> values) {
    QByteArray out;
    for (const int v : values)
        out.append(static_cast<char>(v));
    return out;
}

bool AllIn(const QByteArray& text, char first, char last) {
    for (const char c : text)
        if (c < first || c > last)
            return false;
    return true;
}

}  // namespace

// Stored passwords from earlier installations must keep deciphering, so the
// arithmetic is pinned by vectors from an independent implementation.
TEST(PasswordCipher, MatchesKnownVectors) {
    const QByteArray miMa123 = ini::Encode(QString::fromUtf16(u"密码123"));
    ASSERT_EQ(miMa123, QByteArray("\xC3\xDC\xC2\xEB" "123"));

    struct Enciphered {
        QByteArray plain;
        QByteArray salt;
        QByteArray stored;
    };
    const Enciphered enciphered[] = {
        {"abc", "QX", "QXJMKGBI"},
        {miMa123, "QX", "QXDOBILJFBKFAKIC"},
        {"Password1", "AZ", "AZHMGGMENCEDENPNKCAG"},
    };
    for (const auto& c : enciphered) {
        EXPECT_EQ(Encipher(c.plain, kKeyText, c.salt), c.stored) << c.plain.toHex().constData();
        EXPECT_EQ(Decipher(c.stored, kKeyText), c.plain) << c.stored.constData();
    }

    struct Deciphered {
        QByteArray stored;
        QByteArray plain;
    };
    const Deciphered deciphered[] = {
        {"QXjmkgbi", "abc"},              // lowercase body
        {"QX12", Bytes({0x23})},          // two foreign characters: -2 * 16 - 2
        {"QXJMK", Bytes({0x61, 0xCE})},   // odd length: last piece of one letter
    };
    for (const auto& c : deciphered)
        EXPECT_EQ(Decipher(c.stored, kKeyText), c.plain) << c.stored.constData();
}

TEST(PasswordCipher, RoundTripsInTheStoredForm) {
    QByteArray high;
    for (int b = 0x80; b <= 0xFF; ++b)
        high.append(static_cast<char>(b));
    QByteArray low;  // every byte but zero
    for (int b = 0x01; b <= 0x7F; ++b)
        low.append(static_cast<char>(b));
    QByteArray longText;
    for (int n = 0; n < 300; ++n)
        longText.append(static_cast<char>('a' + n % 26));

    const QByteArray plains[] = {
        QByteArray(),
        "a",
        "Password1",
        "pass word with spaces!",
        ini::Encode(QString::fromUtf16(u"某某大卖场抽奖密码")),
        longText,
        high,
        low,
    };
    const QByteArray salts[] = {"AA", "QX", "ZZ", "MP"};
    for (const auto& plain : plains) {
        for (const auto& salt : salts) {
            SCOPED_TRACE(plain.left(20).toHex().toStdString() + " salt " + salt.toStdString());
            const QByteArray stored = Encipher(plain, kKeyText, salt);
            ASSERT_EQ(stored.size(), 2 + 2 * plain.size());
            EXPECT_EQ(stored.left(2), salt);
            EXPECT_TRUE(AllIn(stored.mid(2), 'A', 'P')) << stored.constData();
            EXPECT_EQ(Decipher(stored, kKeyText), plain);
        }
    }
}

TEST(PasswordCipher, SaltAndKeyTextBothChangeTheStoredText) {
    const QByteArray plain = "Password1";
    const QByteArray a = Encipher(plain, kKeyText, "AB");
    const QByteArray b = Encipher(plain, kKeyText, "BA");
    EXPECT_NE(a.mid(2), b.mid(2));
    EXPECT_EQ(Decipher(a, kKeyText), plain);
    EXPECT_EQ(Decipher(b, kKeyText), plain);

    const QByteArray otherKey = Encipher(plain, "lomabrim", "AB");
    EXPECT_NE(otherKey, a);
    EXPECT_NE(Decipher(a, "lomabrim"), plain);
}

// The body's letters are read without regard to case, the salt as it is.
TEST(PasswordCipher, CaseMattersOnlyInTheSalt) {
    const QByteArray plain = ini::Encode(QString::fromUtf16(u"密码Ab9"));
    const QByteArray stored = Encipher(plain, kKeyText, "QX");
    EXPECT_EQ(Decipher("QX" + stored.mid(2).toLower(), kKeyText), plain);

    QByteArray mixed = stored;
    for (qsizetype n = 2; n < mixed.size(); n += 3)
        mixed[n] = static_cast<char>(mixed[n] - 'A' + 'a');
    EXPECT_EQ(Decipher(mixed, kKeyText), plain);

    EXPECT_NE(Decipher("qx" + stored.mid(2), kKeyText), plain);
    EXPECT_NE(Decipher("qX" + stored.mid(2), kKeyText), plain);
}

// Texts that were never enciphered (edited by hand, damaged) decipher by the
// same rules. Pairs of bodies that give the same piece bytes must give the
// same plain text: foreign characters count -2, values past 255 and below 0
// keep their low 8 bits, and a last single letter is a piece of its own.
TEST(PasswordCipher, ForeignTextReadsPieceByPiece) {
    struct Same {
        const char* name;
        QByteArray stored;
        QByteArray equivalent;
    };
    const Same cases[] = {
        {"digits count -2: -34 is 0xDE", "QX12", "QXNO"},
        {"non-ASCII bytes count -2", "QX\xC3\xDC", "QXNO"},
        {"punctuation before a letter: -32 is 0xE0", "QX-A", "QXOA"},
        {"letters past P: 25*16+25 = 425 keeps 0xA9", "QXZZ", "QXKJ"},
        {"lowercase past p", "QXzz", "QXKJ"},
        {"one trailing letter is its own value", "QXJMK", "QXJMAK"},
        {"one trailing foreign byte is -2, 0xFE", "QXJM?", "QXJMPO"},
        {"one trailing non-ASCII byte", "QXJM\xFF", "QXJMPO"},
    };
    for (const auto& c : cases) {
        const QByteArray plain = Decipher(c.stored, kKeyText);
        EXPECT_EQ(plain, Decipher(c.equivalent, kKeyText)) << c.name;
    }
}

TEST(PasswordCipher, ShortOrOddTextsDecipherToAtMostHalfTheirBody) {
    const QByteArray texts[] = {
        "", "Q", "QX", "qx", "12", "\xC3", "QX1", "QX123", "!!!!!!!", "QXJMKGBIX",
        "password", "\xB5\xC7\xC2\xBD\xC3\xDC\xC2\xEB", QByteArray(1001, '%'),
        QByteArray("AB\0CD\0", 6),
    };
    for (const auto& text : texts) {
        const QByteArray plain = Decipher(text, kKeyText);
        const qsizetype body = text.size() > 2 ? text.size() - 2 : 0;
        EXPECT_LE(plain.size(), (body + 1) / 2) << text.toHex().constData();
        EXPECT_FALSE(plain.contains('\0')) << text.toHex().constData();
    }
    // Nothing after the salt: the empty password, whatever the salt.
    EXPECT_EQ(Decipher("", kKeyText), QByteArray());
    EXPECT_EQ(Decipher("Q", kKeyText), QByteArray());
    EXPECT_EQ(Decipher("ZZ", kKeyText), QByteArray());
}

TEST(PasswordCipher, PlainTextEndsAtTheFirstZeroByte) {
    const QByteArray withZero("ab\0cd", 5);
    const QByteArray stored = Encipher(withZero, kKeyText, "QX");
    EXPECT_EQ(stored.size(), 12);
    EXPECT_EQ(Decipher(stored, kKeyText), QByteArray("ab"));
    EXPECT_EQ(Decipher(Encipher(QByteArray("\0x", 2), kKeyText, "QX"), kKeyText), QByteArray());
}

TEST(PasswordCipherHostSalt, TakesTwoHostLettersUpperCased) {
    ScriptedHost host;
    host.randomValues = {113, 120, 5};  // 'q', 'x'; the third must stay unused
    const QByteArray stored = Encipher("abc", kKeyText, host);
    EXPECT_EQ(stored, "QXJMKGBI");
    EXPECT_EQ(host.randomValues.size(), 1u);
    EXPECT_EQ(host.randomSeedings, 0);
}

TEST(PasswordCipherHostSalt, RealDrawsGiveCapitalSaltsThatDecipher) {
    ScriptedHost host;  // no forced values: the host generator in its current state
    host.uptime = 4242;
    host.seedRandomFromTick();
    const QByteArray plain = ini::Encode(QString::fromUtf16(u"密码1"));
    std::set<char> letters;
    std::set<QByteArray> salts;
    for (int n = 0; n < 1000; ++n) {
        const QByteArray stored = Encipher(plain, kKeyText, host);
        ASSERT_EQ(stored.size(), 2 + 2 * plain.size());
        const QByteArray salt = stored.left(2);
        ASSERT_TRUE(AllIn(salt, 'A', 'Z')) << salt.constData();
        letters.insert(salt[0]);
        letters.insert(salt[1]);
        salts.insert(salt);
        ASSERT_EQ(Decipher(stored, kKeyText), plain);
    }
    EXPECT_EQ(letters.size(), 26u);  // both ends of 97..122 are reached
    EXPECT_GT(salts.size(), 300u);   // the salt changes from one call to the next
    EXPECT_EQ(host.randomSeedings, 1);
}
