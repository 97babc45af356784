/*
 * Reads and writes single values in INI-style profile files whose text is GB18030. Content is
 * split into Line records that keep each line's raw bytes beside its parsed kind, name and value;
 * FindValue and SetValue look only at the first section header whose name matches, up to the next
 * header, comparing names with ASCII letters folded. SetValue changes or adds one entry and writes
 * every other line back byte for byte. ReadSetting and WriteSetting wrap these around the file,
 * the latter replacing it through QSaveFile only after all the new content is written.
 */
#include "store/SettingsStore.h"

#include <QFile>
#include <QList>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

namespace quillaro {

namespace {

QString skipLeadingControls(const QString& text) {
    qsizetype i = 0;
    // Strips characters 1..32, spaces and control codes, from the front only: "  config.a" becomes
    // "config.a".
    while (i < text.size() && text[i].unicode() >= 1 && text[i].unicode() <= 32)
        ++i;
    return text.mid(i);
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

QByteArray trimmed(const QByteArray& bytes) {
    qsizetype begin = 0;
    qsizetype end = bytes.size();
    while (begin < end && isBlank(bytes[begin]))
        ++begin;
    while (end > begin && isBlank(bytes[end - 1]))
        --end;
    return bytes.mid(begin, end - begin);
}

bool asciiEqualIgnoringCase(const QString& a, const QString& b) {
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        char16_t x = a[i].unicode();
        char16_t y = b[i].unicode();
        // Only A..Z are folded, so "J1" matches "j1" while other letters must match exactly.
        if (x >= u'A' && x <= u'Z')
            x = x - u'A' + u'a';
        if (y >= u'A' && y <= u'Z')
            y = y - u'A' + u'a';
        if (x != y)
            return false;
    }
    return true;
}

// One line of the file, split into what the profile rules look at.
struct Line {
    enum Kind { Other, Section, Entry } kind = Other;
    QByteArray raw;   // without the line break
    QString name;     // section name or key, trimmed and decoded
    QByteArray value; // raw value bytes of an entry (after "=")
};

Line parseLine(const QByteArray& raw) {
    Line line;
    line.raw = raw;
    const QByteArray text = trimmed(raw);
    // Blank lines, comments and, below, lines without '=' stay Other and are written back
    // unchanged.
    if (text.isEmpty() || text.startsWith(';'))
        return line;
    if (text.startsWith('[')) {
        qsizetype close = text.indexOf(']');
        line.kind = Line::Section;
        // The name runs to the first ']', or to the end when there is none: both "[ zjjg ]" and
        // "[zjjg" name zjjg.
        line.name = ini::Decode(trimmed(text.mid(1, close < 0 ? -1 : close - 1)));
        return line;
    }
    const qsizetype eq = text.indexOf('=');
    if (eq < 0)
        return line;
    line.kind = Line::Entry;
    line.name = ini::Decode(trimmed(text.left(eq)));
    // The value keeps its bytes after the first '=', untrimmed; cleanValue trims it when read.
    line.value = text.mid(eq + 1);
    return line;
}

QList<Line> parseLines(const QByteArray& content) {
    QList<Line> lines;
    if (content.isEmpty())
        return lines;
    QByteArray body = content;
    // One final line break is dropped so it makes no empty last line; the CR before each LF is
    // dropped below, so LF and CRLF files read alike.
    if (body.endsWith('\n'))
        body.chop(1);
    for (QByteArray raw : body.split('\n')) {
        if (raw.endsWith('\r'))
            raw.chop(1);
        lines.append(parseLine(raw));
    }
    return lines;
}

// Index of the first section header with this name, or -1.
qsizetype findSection(const QList<Line>& lines, const QString& section) {
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (lines[i].kind == Line::Section && asciiEqualIgnoringCase(lines[i].name, section))
            return i;
    return -1;
}

QString cleanValue(const QByteArray& rawValue) {
    QByteArray value = trimmed(rawValue);
    // One matching pair of quotes is removed: ' "5" ' reads as 5.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.mid(1, value.size() - 2);
    // Over kMaxValueBytes the bytes are cut and decoded, and trailing replacement characters left
    // by a split character are dropped.
    if (value.size() > kMaxValueBytes) {
        value.truncate(kMaxValueBytes);
        // Do not leave half of a multi-byte character at the cut.
        QStringDecoder decoder("GB18030");
        QString text = decoder.decode(value);
        while (!text.isEmpty() && text.back() == QChar::ReplacementCharacter) {
            text.chop(1);
        }
        return text;
    }
    return ini::Decode(value);
}

}  // namespace

namespace ini {

QByteArray Encode(const QString& text) {
    QStringEncoder encoder("GB18030");
    return encoder.encode(text);
}

QString Decode(const QByteArray& bytes) {
    QStringDecoder decoder("GB18030");
    return decoder.decode(bytes);
}

std::optional<QString> FindValue(const QByteArray& content, const QString& section, const QString& key) {
    const QList<Line> lines = parseLines(content);
    qsizetype i = findSection(lines, section);
    if (i < 0)
        return std::nullopt;
    for (++i; i < lines.size() && lines[i].kind != Line::Section; ++i)
        if (lines[i].kind == Line::Entry && asciiEqualIgnoringCase(lines[i].name, key))
            return cleanValue(lines[i].value);
    // A missing section or key gives nullopt, so the caller's default applies; an entry present
    // but empty gives an empty string.
    return std::nullopt;
}

QByteArray SetValue(const QByteArray& content, const QString& section, const QString& key, const QString& value) {
    // A line break inside a value would split the line and corrupt the file.
    QString safeValue = value;
    safeValue.replace(u'\r', u' ').replace(u'\n', u' ');
    QList<Line> lines = parseLines(content);
    qsizetype s = findSection(lines, section);
    if (s < 0) {
        // A missing section is added at the end of the file holding just this entry.
        Line header;
        header.raw = "[" + Encode(section) + "]";
        lines.append(header);
        Line entry;
        entry.raw = Encode(key) + "=" + Encode(safeValue);
        lines.append(entry);
    } else {
        qsizetype insertAt = s + 1;
        bool replaced = false;
        for (qsizetype i = s + 1; i < lines.size() && lines[i].kind != Line::Section; ++i) {
            if (lines[i].kind != Line::Entry)
                continue;
            if (asciiEqualIgnoringCase(lines[i].name, key)) {
                // The key keeps the spelling found in the file but loses any spaces round '=': "J1
                // = 3" becomes "J1=5".
                lines[i].raw = Encode(lines[i].name) + "=" + Encode(safeValue);
                replaced = true;
                break;
            }
            // New keys go after the section's last entry, ahead of trailing blank or comment
            // lines, or right after the header when it has no entry.
            insertAt = i + 1;
        }
        if (!replaced) {
            Line entry;
            entry.raw = Encode(key) + "=" + Encode(safeValue);
            lines.insert(insertAt, entry);
        }
    }
    QByteArray out;
    out.reserve(content.size() + key.size() * 3 + value.size() * 3 + 16);
    for (const Line& line : lines) {
        out += line.raw;
        // Every line, the last included, ends with CRLF whatever breaks the file had.
        out += "\r\n";
    }
    return out;
}

}  // namespace ini

QString ReadSetting(const QString& file, const QString& section, const QString& key, const QString& defaultText) {
    const QString path = skipLeadingControls(file);
    const QString sectionName = skipLeadingControls(section);
    const QString keyName = skipLeadingControls(key);
    // A name empty after stripping gives an empty string, not defaultText, which is returned for
    // an unopenable file or a missing section or key.
    if (path.isEmpty() || sectionName.isEmpty() || keyName.isEmpty())
        return QString();
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return defaultText;
    const QByteArray content = f.readAll();
    return ini::FindValue(content, sectionName, keyName).value_or(defaultText);
}

bool WriteSetting(const QString& file, const QString& section, const QString& key, const QString& value) {
    const QString path = skipLeadingControls(file);
    const QString sectionName = skipLeadingControls(section);
    const QString keyName = skipLeadingControls(key);
    if (path.isEmpty() || sectionName.isEmpty() || keyName.isEmpty())
        return false;
    // A missing file leaves content empty, so the write creates the file with just this section
    // and key.
    QByteArray content;
    {
        QFile f(path);
        if (f.exists()) {
            if (!f.open(QIODevice::ReadOnly))
                return false;  // never replace a file we could not read
            content = f.readAll();
        }
    }
    const QByteArray updated = ini::SetValue(content, sectionName, keyName, value);
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    if (out.write(updated) != updated.size()) {
        out.cancelWriting();
        return false;
    }
    // Commit replaces the file only now; after any earlier failure the old file stays as it was.
    return out.commit();
}

}  // namespace quillaro
