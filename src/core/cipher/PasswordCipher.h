#pragma once
// The salted stream cipher of the stored password (key "password" of section
// zbt). The stored form is a two-letter salt A-Z followed by two letters A-P
// per enciphered byte. The keystream resembles RC4 but is not RC4: its
// indices are kept 1-based and fed back as such, and the output index moves
// two places per byte. Passwords already deciphered with it must keep
// working, so the arithmetic is fixed.
#include <QByteArray>

namespace quillaro {
class Host;
}

namespace quillaro::PasswordCipher {

// The key text built into the program.
inline const QByteArray kKeyText = "lomabrik";

// Salt followed by two letters per byte of plain. The salt is normally two
// capital letters; it is used as given.
QByteArray Encipher(const QByteArray& plain, const QByteArray& keyText, const QByteArray& salt);
// As above with a fresh salt: two host.randomInRange(97, 122) letters,
// upper-cased. The host's generator is used in whatever state it is in.
QByteArray Encipher(const QByteArray& plain, const QByteArray& keyText, Host& host);
// Any text deciphers to something: odd lengths, lowercase and foreign
// characters included. The result stops before the first zero byte.
QByteArray Decipher(const QByteArray& stored, const QByteArray& keyText);

}  // namespace quillaro::PasswordCipher
