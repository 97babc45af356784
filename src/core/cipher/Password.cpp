/*
 * Reads, checks and stores the one password in the settings file: reading deciphers under the
 * built-in key, and storing enciphers under a fresh salt from host.
 */
#include "core/cipher/Password.h"

#include "core/cipher/PasswordCipher.h"

namespace quillaro {

QByteArray CurrentPassword(const ProgramFiles& files) {
    const QString stored = ReadSetting(files.settingsFile(), keys::kPassword);
    return PasswordCipher::Decipher(ini::Encode(stored), PasswordCipher::kKeyText);
}

bool PasswordMatches(const QByteArray& password, const QString& typed) { return ini::Encode(typed) == password; }

bool IsCurrentPassword(const ProgramFiles& files, const QString& typed) {
    return PasswordMatches(CurrentPassword(files), typed);
}

WriteResult StorePassword(const ProgramFiles& files, const QByteArray& password, Host& host) {
    const QByteArray stored = PasswordCipher::Encipher(password, PasswordCipher::kKeyText, host);
    // The stored form is ASCII letters, so Latin-1 turns it into text unchanged.
    return WriteSetting(files.settingsFile(), keys::kPassword, QString::fromLatin1(stored));
}

}  // namespace quillaro
