#pragma once
// config.a and jieguo.a: INI files read and written with the rules of the
// profile files these settings come from. A file is GBK (read and written as
// GB18030) unless it is UTF-8: one that starts with a UTF-8 byte-order mark,
// or is valid UTF-8 holding at least one character of three or four bytes
// (every Chinese character is; two-byte ones are too often GBK). CR, LF and
// CR LF all end a line. A rewrite keeps the file's encoding, byte-order mark
// and line ends; a new file is GBK with CR LF.
#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

#include "core/store/SafeFile.h"
#include "core/store/SettingKeys.h"
#include "core/store/WriteResult.h"

namespace quillaro {

// Longest value returned, in file bytes.
inline constexpr int kMaxValueBytes = 10239;
// Real settings files hold a few hundred bytes; anything beyond this is not
// a settings file and is neither read nor written over.
inline constexpr qint64 kMaxSettingsFileBytes = 1024 * 1024;

namespace ini {

enum class Encoding { Gbk, Utf8 };

struct Format {
    Encoding encoding = Encoding::Gbk;
    bool byteOrderMark = false;
    QByteArray lineEnd = "\r\n";
};

// How a file's content is written, judged from the content itself.
Format DetectFormat(const QByteArray& content);

// One line of a file, split into what the profile rules look at.
struct Line {
    enum Kind { Other, Section, Entry } kind = Other;
    QByteArray raw;    // without the line break
    QString name;      // section name or key, trimmed and decoded
    QByteArray value;  // raw value bytes of an entry (after "=")
};

// A settings file's content, parsed once: look up and change as many keys
// as an operation needs, then turn it back into bytes.
class Document {
public:
    Document() = default;
    explicit Document(const QByteArray& content);

    // Names match without regard to ASCII case; the value is trimmed, loses
    // one pair of enclosing quotes and is cut to kMaxValueBytes bytes. Where
    // a section or key repeats, the first counts.
    std::optional<QString> value(const QString& section, const QString& key) const;
    // An existing key's line is rewritten in place, a new key goes to the
    // end of its section, a new section to the end of the file.
    void setValue(const QString& section, const QString& key, const QString& value);
    QByteArray toBytes() const;
    const Format& format() const { return format_; }

private:
    QByteArray encode(const QString& text) const;
    QString decode(const QByteArray& bytes) const;
    Line parseLine(const QByteArray& raw) const;
    qsizetype findSection(const QString& section) const;

    Format format_;
    QList<Line> lines_;
};

// The rules on file contents, without the file system (for tests and fuzzing).
std::optional<QString> FindValue(const QByteArray& content, const QString& section, const QString& key);
QByteArray SetValue(const QByteArray& content, const QString& section, const QString& key, const QString& value);
// Text to and from GBK bytes.
QByteArray Encode(const QString& text);
QString Decode(const QByteArray& bytes);

}  // namespace ini

// One settings file, read once when constructed. A missing file reads as
// empty. A file that is not a regular file, is larger than
// kMaxSettingsFileBytes or cannot be read is left alone: every key reads as
// missing and save() refuses to write over it.
class SettingsFile {
public:
    explicit SettingsFile(const QString& path);

    // The value, or defaultText when the file, the section or the key is
    // missing. Leading characters 1..32 of the section and key are skipped;
    // if one is then empty the result is empty.
    QString read(const QString& section, const QString& key, const QString& defaultText = QString()) const;
    QString read(const SettingKey& key, const QString& defaultText = QString()) const {
        return read(key.sectionText(), key.nameText(), defaultText);
    }
    // Changes the value in memory; save() writes it. False when the section
    // or key is empty after skipping leading characters 1..32.
    bool set(const QString& section, const QString& key, const QString& value);
    bool set(const SettingKey& key, const QString& value) { return set(key.sectionText(), key.nameText(), value); }
    // Replaces the file atomically with the changed content (no write when
    // the content is what the file already holds).
    WriteResult save();

    // Why the file is left alone; empty when it is usable (missing is usable).
    QString problem() const { return read_.reason(); }

private:
    QString path_;
    FileRead read_;
    ini::Document document_;
};

// Single accesses, each reading the file anew. The file name, section and
// key skip leading characters 1..32; if one is then empty the result is
// empty (or a failure) and the file is not touched.
QString ReadSetting(const QString& file, const QString& section, const QString& key,
                    const QString& defaultText = QString());
WriteResult WriteSetting(const QString& file, const QString& section, const QString& key, const QString& value);
inline QString ReadSetting(const QString& file, const SettingKey& key, const QString& defaultText = QString()) {
    return ReadSetting(file, key.sectionText(), key.nameText(), defaultText);
}
inline WriteResult WriteSetting(const QString& file, const SettingKey& key, const QString& value) {
    return WriteSetting(file, key.sectionText(), key.nameText(), value);
}

// Why a settings file at path cannot be used, or empty when it can.
QString SettingsFileProblem(const QString& path);

}  // namespace quillaro
