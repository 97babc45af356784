// libFuzzer target: any bytes as a stored password must decipher without a
// crash, and any password without zero bytes must survive encipher and
// decipher under a salt taken from the input (up to its first zero byte).
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "core/cipher/PasswordCipher.h"

using namespace quillaro;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

    const QByteArray plain = PasswordCipher::Decipher(input, PasswordCipher::kKeyText);
    const qsizetype body = size > 2 ? static_cast<qsizetype>(size) - 2 : 0;
    if (plain.size() > (body + 1) / 2 || plain.contains('\0'))
        std::abort();
    // An odd key text too (including none at all, with a short input).
    (void)PasswordCipher::Decipher(input, input.left(size > 0 ? data[0] % 4 : 0));

    // Round trip: the first two bytes pick a salt A-Z, the rest is the
    // password. A zero byte ends a deciphered password by design, so only
    // the part before it comes back.
    if (size < 2)
        return 0;
    const char saltText[2] = {static_cast<char>('A' + data[0] % 26), static_cast<char>('A' + data[1] % 26)};
    const QByteArray salt(saltText, 2);
    const QByteArray password = input.mid(2);
    const QByteArray stored = PasswordCipher::Encipher(password, PasswordCipher::kKeyText, salt);
    if (stored.size() != 2 + 2 * password.size() || stored.left(2) != salt)
        std::abort();
    for (qsizetype n = 2; n < stored.size(); ++n)
        if (stored[n] < 'A' || stored[n] > 'P')
            std::abort();
    const qsizetype zero = password.indexOf('\0');
    const QByteArray expected = zero >= 0 ? password.left(zero) : password;
    if (PasswordCipher::Decipher(stored, PasswordCipher::kKeyText) != expected)
        std::abort();
    if (PasswordCipher::Decipher(stored.toLower().replace(0, 2, salt), PasswordCipher::kKeyText) !=
        PasswordCipher::Decipher(stored, PasswordCipher::kKeyText))
        std::abort();
    return 0;
}
