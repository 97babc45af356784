#pragma once
// One password guards the prize settings and the won counts. It is kept
// enciphered (PasswordCipher) in key "password" of section zbt and is empty
// until the operator sets one. Passwords are compared as GBK bytes, exactly.
#include <QByteArray>
#include <QString>

#include "core/store/ProgramFiles.h"
#include "core/store/SettingsStore.h"
#include "core/store/WriteResult.h"

namespace quillaro {

class Host;

// The longest password that can be stored, in GBK bytes: two letters per
// byte after the two salt letters must fit in what a stored value can hold,
// or the password could never be read back whole.
inline constexpr qsizetype kMaxPasswordBytes = (kMaxValueBytes - 2) / 2;

// The current password as GBK bytes, read and deciphered afresh each time.
QByteArray CurrentPassword(const ProgramFiles& files);
// Whether typed is exactly password (as CurrentPassword gives it).
bool PasswordMatches(const QByteArray& password, const QString& typed);
// Whether typed is exactly the current password.
bool IsCurrentPassword(const ProgramFiles& files, const QString& typed);
// Stores password (GBK bytes, at most kMaxPasswordBytes) enciphered under a
// fresh salt from host.
WriteResult StorePassword(const ProgramFiles& files, const QByteArray& password, Host& host);

}  // namespace quillaro
