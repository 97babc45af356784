#include "core/store/SettingsStore.h"

#include <QFileInfo>

#include <QStringDecoder>

#include "core/text/Gb18030.h"
#include "core/text/Utf8.h"

namespace quillaro {

namespace {

QString skipLeadingControls(const QString& text) {
    qsizetype i = 0;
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
        if (x >= u'A' && x <= u'Z')
            x = x - u'A' + u'a';
        if (y >= u'A' && y <= u'Z')
            y = y - u'A' + u'a';
        if (x != y)
            return false;
    }
    return true;
}

// Chinese text in UTF-8 takes three bytes a character. A file whose only
// multi-byte characters are two bytes long is GBK far more often than not:
// many GBK characters (一 is D2 BB) happen to be valid two-byte UTF-8.
bool isValidUtf8WithChinese(const QByteArray& bytes) {
    bool wide = false;
    for (char c : bytes)
        if (static_cast<unsigned char>(c) >= 0xE0) {
            wide = true;
            break;
        }
    if (!wide)
        return false;
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(bytes);  // decodes only when turned into text
    return !decoder.hasError();
}

// The lines of content without their breaks: CR, LF and CR LF each end one.
QList<QByteArray> splitLines(const QByteArray& content) {
    QList<QByteArray> lines;
    qsizetype start = 0;
    const qsizetype n = content.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char c = content[i];
        if (c != '\r' && c != '\n')
            continue;
        lines.append(content.mid(start, i - start));
        if (c == '\r' && i + 1 < n && content[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < n)
        lines.append(content.mid(start));
    return lines;
}

}  // namespace

namespace ini {

QByteArray Encode(const QString& text) { return EncodeGb18030(text); }

QString Decode(const QByteArray& bytes) { return DecodeGb18030(bytes); }

Format DetectFormat(const QByteArray& content) {
    Format format;
    if (content.startsWith(kUtf8ByteOrderMark)) {
        format.encoding = Encoding::Utf8;
        format.byteOrderMark = true;
    } else if (isValidUtf8WithChinese(content)) {
        format.encoding = Encoding::Utf8;
    }
    for (qsizetype i = 0; i < content.size(); ++i) {
        if (content[i] == '\n') {
            format.lineEnd = "\n";
            break;
        }
        if (content[i] == '\r') {
            format.lineEnd = (i + 1 < content.size() && content[i + 1] == '\n') ? "\r\n" : "\r";
            break;
        }
    }
    return format;
}

Document::Document(const QByteArray& content) : format_(DetectFormat(content)) {
    const QByteArray body = format_.byteOrderMark ? content.mid(kUtf8ByteOrderMark.size()) : content;
    for (const QByteArray& raw : splitLines(body))
        lines_.append(parseLine(raw));
}

QByteArray Document::encode(const QString& text) const {
    if (format_.encoding == Encoding::Utf8)
        return text.toUtf8();
    return Encode(text);
}

QString Document::decode(const QByteArray& bytes) const {
    if (format_.encoding == Encoding::Utf8)
        return QString::fromUtf8(bytes);
    return Decode(bytes);
}

Line Document::parseLine(const QByteArray& raw) const {
    Line line;
    line.raw = raw;
    const QByteArray text = trimmed(raw);
    if (text.isEmpty() || text.startsWith(';'))
        return line;
    if (text.startsWith('[')) {
        const qsizetype close = text.indexOf(']');
        line.kind = Line::Section;
        line.name = decode(trimmed(text.mid(1, close < 0 ? -1 : close - 1)));
        return line;
    }
    const qsizetype eq = text.indexOf('=');
    if (eq < 0)
        return line;
    line.kind = Line::Entry;
    line.name = decode(trimmed(text.left(eq)));
    line.value = text.mid(eq + 1);
    return line;
}

qsizetype Document::findSection(const QString& section) const {
    for (qsizetype i = 0; i < lines_.size(); ++i)
        if (lines_[i].kind == Line::Section && asciiEqualIgnoringCase(lines_[i].name, section))
            return i;
    return -1;
}

std::optional<QString> Document::value(const QString& section, const QString& key) const {
    qsizetype i = findSection(section);
    if (i < 0)
        return std::nullopt;
    for (++i; i < lines_.size() && lines_[i].kind != Line::Section; ++i) {
        if (lines_[i].kind != Line::Entry || !asciiEqualIgnoringCase(lines_[i].name, key))
            continue;
        QByteArray value = trimmed(lines_[i].value);
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
            value = value.mid(1, value.size() - 2);
        if (value.size() <= kMaxValueBytes)
            return decode(value);
        // Cut, without leaving half of a multi-byte character at the end.
        value.truncate(kMaxValueBytes);
        QString text = decode(value);
        while (!text.isEmpty() && text.back() == QChar::ReplacementCharacter)
            text.chop(1);
        return text;
    }
    return std::nullopt;
}

void Document::setValue(const QString& section, const QString& key, const QString& value) {
    // A line break inside a value would split the line and corrupt the file.
    QString safeValue = value;
    safeValue.replace(u'\r', u' ').replace(u'\n', u' ');
    const qsizetype s = findSection(section);
    if (s < 0) {
        lines_.append(parseLine("[" + encode(section) + "]"));
        lines_.append(parseLine(encode(key) + "=" + encode(safeValue)));
        return;
    }
    qsizetype insertAt = s + 1;
    for (qsizetype i = s + 1; i < lines_.size() && lines_[i].kind != Line::Section; ++i) {
        if (lines_[i].kind != Line::Entry)
            continue;
        if (asciiEqualIgnoringCase(lines_[i].name, key)) {
            lines_[i] = parseLine(encode(lines_[i].name) + "=" + encode(safeValue));
            return;
        }
        insertAt = i + 1;
    }
    lines_.insert(insertAt, parseLine(encode(key) + "=" + encode(safeValue)));
}

QByteArray Document::toBytes() const {
    qsizetype size = format_.byteOrderMark ? kUtf8ByteOrderMark.size() : 0;
    for (const Line& line : lines_)
        size += line.raw.size() + format_.lineEnd.size();
    QByteArray out;
    out.reserve(size);
    if (format_.byteOrderMark)
        out += kUtf8ByteOrderMark;
    for (const Line& line : lines_) {
        out += line.raw;
        out += format_.lineEnd;
    }
    return out;
}

std::optional<QString> FindValue(const QByteArray& content, const QString& section, const QString& key) {
    return Document(content).value(section, key);
}

QByteArray SetValue(const QByteArray& content, const QString& section, const QString& key, const QString& value) {
    Document document(content);
    document.setValue(section, key, value);
    return document.toBytes();
}

}  // namespace ini

namespace {
// A settings file this user may read but not change (write-protected, or
// made immutable) in a folder that may be written is left alone like an
// unreadable one: the run starts from the defaults rather than change
// nothing while seeming to save, or replace a protected file by renaming a
// new one over it.
// In a folder that cannot be written (a read-only mount, a folder without
// write permission) no save can replace anything: the file is read as usual
// and every save fails and says so.
FileRead readSettings(const QString& path) {
    FileRead read = ReadRegularFile(path, kMaxSettingsFileBytes);
    if (read.ok() && !MayWrite(path) && MayWrite(QFileInfo(path).absolutePath())) {
        read.bytes.clear();
        read.problem = FileRead::WriteProtected;
    }
    return read;
}
}  // namespace

SettingsFile::SettingsFile(const QString& path)
    : path_(path), read_(readSettings(path)), document_(read_.bytes) {}

QString SettingsFile::read(const QString& section, const QString& key, const QString& defaultText) const {
    const QString sectionName = skipLeadingControls(section);
    const QString keyName = skipLeadingControls(key);
    if (sectionName.isEmpty() || keyName.isEmpty())
        return QString();
    return document_.value(sectionName, keyName).value_or(defaultText);
}

bool SettingsFile::set(const QString& section, const QString& key, const QString& value) {
    const QString sectionName = skipLeadingControls(section);
    const QString keyName = skipLeadingControls(key);
    if (sectionName.isEmpty() || keyName.isEmpty())
        return false;
    document_.setValue(sectionName, keyName, value);
    return true;
}

WriteResult SettingsFile::save() {
    // Never replace a file that could not be read: its content would be lost.
    if (!read_.ok() && read_.problem != FileRead::Missing)
        return WriteResult::failure(read_.reason());
    const QByteArray bytes = document_.toBytes();
    // Storing what the file already holds (the size preset at every start)
    // needs no write, and so cannot fail on a full disk.
    if (read_.ok() && bytes == read_.bytes)
        return WriteResult::success();
    return WriteFileAtomically(path_, bytes);
}

QString ReadSetting(const QString& file, const QString& section, const QString& key, const QString& defaultText) {
    const QString path = skipLeadingControls(file);
    if (path.isEmpty() || skipLeadingControls(section).isEmpty() || skipLeadingControls(key).isEmpty())
        return QString();
    return SettingsFile(path).read(section, key, defaultText);
}

WriteResult WriteSetting(const QString& file, const QString& section, const QString& key, const QString& value) {
    const QString path = skipLeadingControls(file);
    if (path.isEmpty() || skipLeadingControls(section).isEmpty() || skipLeadingControls(key).isEmpty())
        return WriteResult::failure(reasons::kUnreadable);
    SettingsFile settings(path);
    settings.set(section, key, value);
    return settings.save();
}

QString SettingsFileProblem(const QString& path) { return SettingsFile(path).problem(); }

}  // namespace quillaro
