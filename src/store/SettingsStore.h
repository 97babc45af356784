#pragma once
// config.a and jieguo.a: INI files in GBK (read and written as GB18030),
// lines ending CR LF, read and written one key at a time with the rules of
// the profile files these settings come from.
#include <QByteArray>
#include <QString>
#include <optional>

namespace quillaro {

// Longest value returned, in file bytes.
inline constexpr int kMaxValueBytes = 10239;

// The value of key in section of file, or defaultText when the file, the
// section or the key is missing. Leading characters 1..32 of the file name,
// section and key are skipped; if one is then empty the result is empty and
// the file is not touched. Names match without regard to ASCII case; the
// value is trimmed, loses one pair of enclosing quotes and is cut to
// kMaxValueBytes bytes. Where a section or key repeats, the first counts.
QString ReadSetting(const QString& file, const QString& section, const QString& key,
                    const QString& defaultText = QString());

// Sets key in section of file to value: an existing key's line is rewritten in
// place, a new key goes to the end of its section, a new section to the end
// of the file. The file is replaced atomically (temporary file, sync,
// rename), so it is never seen half-written. Returns whether it was written.
bool WriteSetting(const QString& file, const QString& section, const QString& key, const QString& value);

// The rules on file contents, without the file system (for tests and fuzzing).
namespace ini {
std::optional<QString> FindValue(const QByteArray& content, const QString& section, const QString& key);
QByteArray SetValue(const QByteArray& content, const QString& section, const QString& key, const QString& value);
QByteArray Encode(const QString& text);
QString Decode(const QByteArray& bytes);
}  // namespace ini

}  // namespace quillaro
