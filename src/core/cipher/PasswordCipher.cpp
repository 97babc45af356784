#include "core/cipher/PasswordCipher.h"

#include <array>
#include <cstdint>
#include <utility>

#include "core/host/Host.h"

namespace quillaro::PasswordCipher {

namespace {

// The state table is 1-based (s[1] .. s[256]); s[0] is unused. The running
// indices i and j are kept in their 1-based form and go back into the next
// sum unchanged: that is what makes this differ from RC4.
class Keystream {
public:
    Keystream(const QByteArray& keyText, const QByteArray& salt) {
        const QByteArray key = keyText + salt;
        const qsizetype length = key.size();
        for (int n = 1; n <= 256; ++n)
            s_[n] = static_cast<uint8_t>(n - 1);
        int j = 0;
        for (int n = 1; n <= 256; ++n) {
            const int k = length > 0 ? static_cast<uint8_t>(key[(n - 1) % length]) : 0;
            j = (j + s_[n] + k) % 256 + 1;
            std::swap(s_[n], s_[j]);
        }
    }

    uint8_t next() {
        i_ = (i_ + 1) % 256 + 1;  // 2, 4, ..., 256, then 2 again
        j_ = (j_ + s_[i_]) % 256 + 1;
        std::swap(s_[i_], s_[j_]);
        const int t = (s_[i_] + s_[j_]) % 256 + 1;
        return s_[t];
    }

    void apply(QByteArray& bytes) {
        for (char& c : bytes)
            c = static_cast<char>(static_cast<uint8_t>(c) ^ next());
    }

private:
    std::array<uint8_t, 257> s_{};
    int i_ = 0;
    int j_ = 0;
};

// A letter's place in the alphabet, either case; anything else counts -2.
int Digit(char c) {
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a';
    return -2;
}

}  // namespace

QByteArray Encipher(const QByteArray& plain, const QByteArray& keyText, const QByteArray& salt) {
    QByteArray bytes = plain;
    Keystream(keyText, salt).apply(bytes);
    QByteArray stored = salt;
    stored.reserve(salt.size() + 2 * bytes.size());
    for (const char c : bytes) {
        const auto b = static_cast<uint8_t>(c);
        stored.append(static_cast<char>('A' + (b >> 4)));
        stored.append(static_cast<char>('A' + (b & 15)));
    }
    return stored;
}

QByteArray Encipher(const QByteArray& plain, const QByteArray& keyText, Host& host) {
    QByteArray salt;
    for (int n = 0; n < 2; ++n) {
        char c = static_cast<char>(host.randomInRange(97, 122));
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        salt.append(c);
    }
    return Encipher(plain, keyText, salt);
}

QByteArray Decipher(const QByteArray& stored, const QByteArray& keyText) {
    const QByteArray salt = stored.left(2);
    const QByteArray body = stored.size() > 2 ? stored.mid(2) : QByteArray();

    // Pieces of two characters, the last one possibly of one; each piece's
    // value is read in base 16 and kept to its low 8 bits (negative values
    // from foreign characters wrap).
    QByteArray bytes;
    bytes.reserve((body.size() + 1) / 2);
    for (qsizetype n = 0; n < body.size(); n += 2) {
        int value = Digit(body[n]);
        if (n + 1 < body.size())
            value = value * 16 + Digit(body[n + 1]);
        bytes.append(static_cast<char>(static_cast<uint8_t>(value & 0xFF)));
    }

    Keystream(keyText, salt).apply(bytes);
    const qsizetype zero = bytes.indexOf('\0');
    if (zero >= 0)
        bytes.truncate(zero);
    return bytes;
}

}  // namespace quillaro::PasswordCipher
