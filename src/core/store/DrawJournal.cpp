#include "core/store/DrawJournal.h"

#include <QSet>
#include <QStringDecoder>

#include <array>
#include <functional>

#include "core/store/SafeFile.h"
#include "core/text/TimeText.h"
#include "core/text/Utf8.h"

namespace quillaro {

namespace {

constexpr int kFields = kJournalColumnCount;
// The header line: the columns' names, comma-separated.
QByteArray header() {
    QByteArray line;
    for (const char16_t* column : kJournalColumns) {
        if (!line.isEmpty())
            line += ',';
        line += QString::fromUtf16(column).toUtf8();
    }
    return line;
}
const QByteArray kHeader = header();
// Closes a line that a power cut left without its end, as a tenth field of
// its own, so that no reader ever takes what is left of it for a whole line
// (a cut undo line could otherwise name a shorter, wrong serial).
constexpr char kCutLineEnd[] = ",#\r\n";

struct KindName {
    JournalKind kind;
    const char* utf8;
};
const std::array<KindName, 4> kKinds{{{JournalKind::Win, "中奖"},
                                       {JournalKind::Rehearsal, "演练"},
                                       {JournalKind::Undo, "撤销"},
                                       {JournalKind::Clear, "清空"}}};

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Digits only, no sign, at most kMaxSerial. Nothing for anything else.
std::optional<qint64> serialOf(QByteArrayView text) {
    if (text.isEmpty() || text.size() > 19)
        return std::nullopt;
    qint64 value = 0;
    for (char c : text) {
        if (!isDigit(c))
            return std::nullopt;
        const int digit = c - '0';
        if (value > (DrawJournal::kMaxSerial - digit) / 10)
            return std::nullopt;
        value = value * 10 + digit;
    }
    return value;
}

// Splits one line into CSV fields (RFC 4180: a field with a comma or a quote
// is quoted, a quote inside doubled). False for a quote left open or one in
// the middle of an unquoted field. A field is a view of the line, or of its
// text in unquoted when it was quoted.
bool splitFields(QByteArrayView line, std::array<QByteArrayView, kFields>& fields,
                 std::array<QByteArray, kFields>& unquoted, int& count) {
    count = 0;
    qsizetype i = 0;
    const qsizetype n = line.size();
    for (;;) {
        if (count == kFields)
            return false;
        const int index = count++;
        if (i < n && line[i] == '"') {
            QByteArray& field = unquoted[index];
            field.clear();
            ++i;
            for (;;) {
                if (i >= n)
                    return false;
                if (line[i] == '"') {
                    if (i + 1 < n && line[i + 1] == '"') {
                        field += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                field += line[i++];
            }
            fields[index] = field;
            if (i < n && line[i] != ',')
                return false;
        } else {
            const qsizetype start = i;
            while (i < n && line[i] != ',') {
                if (line[i] == '"')
                    return false;
                ++i;
            }
            fields[index] = line.sliced(start, i - start);
        }
        if (i >= n)
            return true;
        ++i;  // the comma
    }
}

// A spreadsheet takes a cell that begins with one of these for a formula.
bool startsLikeAFormula(const QString& text) {
    if (text.isEmpty())
        return false;
    switch (text.front().unicode()) {
    case u'=':
    case u'+':
    case u'-':
    case u'@':
    case u'\t':  // (line breaks are spaces by now)
    case u'\'':  // so that the mark below is never taken for part of the text
        return true;
    default:
        return false;
    }
}
constexpr char kTextMark = '\'';

// A line never spans two: line breaks become spaces.
QString oneLine(QString text) {
    text.replace(u'\r', u' ');
    text.replace(u'\n', u' ');
    return text;
}

// A text field as it goes into the file: on one line, marked as text when a
// spreadsheet would take it for a formula, and quoted as CSV requires.
QByteArray textField(const QString& text) {
    const QString line = oneLine(text);
    QByteArray bytes = line.toUtf8();
    if (startsLikeAFormula(line))
        bytes.prepend(kTextMark);
    if (!bytes.contains(',') && !bytes.contains('"'))
        return bytes;
    bytes.replace("\"", "\"\"");
    return '"' + bytes + '"';
}

// The text a field of the file stands for: the text mark taken off.
QString textOf(QByteArrayView field) {
    if (field.isEmpty())
        return QString();
    // The two ways of drawing, shared rather than made again for every line.
    static const QByteArray byQuantity = kJournalByQuantity.toUtf8();
    static const QByteArray byProbability = kJournalByProbability.toUtf8();
    if (field == byQuantity)
        return kJournalByQuantity;
    if (field == byProbability)
        return kJournalByProbability;
    // A text may itself begin with U+FEFF: decoded as it stands, never
    // taken for a byte-order mark and dropped.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless |
                                                     QStringDecoder::Flag::ConvertInitialBom);
    return decoder.decode(field.startsWith(kTextMark) ? field.sliced(1) : field);
}

// Reads size bytes of an open file at offset, whole, or nothing.
using ReadAt = std::function<std::optional<QByteArray>(qint64 offset, qint64 size)>;

// Calls visit with each whole journal line of the open file of the given
// size, the last first, until visit returns false. The file is read from
// its end in pieces, so finding something near the end reads little of it.
// False when the file could not be read.
bool scanBackward(const ReadAt& readAt, qint64 size, const std::function<bool(JournalEntry&&)>& visit) {
    constexpr qint64 kPiece = 256 * 1024;
    qint64 piece = kPiece;
    qint64 end = size;  // [0, end) is still to be looked at
    while (end > 0) {
        const qint64 start = qMax<qint64>(0, end - piece);
        const std::optional<QByteArray> bytes = readAt(start, end - start);
        if (!bytes)
            return false;
        QByteArrayView view(*bytes);
        // A piece that starts in the middle of the file starts in the middle
        // of a line: its lines begin after its first line end. A piece with no
        // line beginning in it is read again, larger.
        qsizetype firstStart = 0;
        if (start > 0) {
            const qsizetype first = view.indexOf('\n');
            if (first < 0 || first + 1 >= view.size()) {
                piece *= 2;
                continue;
            }
            firstStart = first + 1;
        }
        // Only what ends with a line end is whole.
        qsizetype lineEnd = view.lastIndexOf('\n');
        while (lineEnd >= firstStart) {
            const qsizetype previous = lineEnd > 0 ? view.lastIndexOf('\n', lineEnd - 1) : -1;
            const qsizetype begin = qMax(previous + 1, firstStart);
            QByteArrayView line = view.sliced(begin, lineEnd - begin);
            if (line.endsWith('\r'))
                line.chop(1);
            if (start == 0 && begin == 0 && line.startsWith(kUtf8ByteOrderMark))
                line = line.sliced(kUtf8ByteOrderMark.size());
            if (std::optional<JournalEntry> entry = DrawJournal::parseLine(line); entry && !visit(std::move(*entry)))
                return true;
            if (previous < firstStart)
                break;
            lineEnd = previous;
        }
        end = start + firstStart;
        piece = kPiece;
    }
    return true;
}

// The serial of the last whole journal line of the open file, 0 when there
// is none or it cannot be read.
qint64 lastSerial(const ReadAt& readAt, qint64 size) {
    qint64 serial = 0;
    scanBackward(readAt, size, [&serial](JournalEntry&& entry) {
        serial = entry.serial;
        return false;
    });
    return serial;
}

// Reads an open file (a ReadOnlyFile or an AppendingFile) at offsets.
template <typename File>
ReadAt readerOf(const File& file) {
    return [&file](qint64 offset, qint64 size) { return file.readAt(offset, size); };
}

}  // namespace

QString JournalKindText(JournalKind kind) {
    for (const KindName& k : kKinds)
        if (k.kind == kind)
            return QString::fromUtf8(k.utf8);
    return QString();
}

std::optional<JournalEntry> LastUndoableWin(const std::vector<JournalEntry>& entries) {
    // Back from the end: the undo lines seen on the way name landings that
    // are taken back already; a clearing ends the search.
    QSet<qint64> undone;
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        switch (it->kind) {
        case JournalKind::Clear:
            return std::nullopt;
        case JournalKind::Undo:
            undone.insert(it->undoes);
            break;
        case JournalKind::Win:
            if (!undone.contains(it->serial))
                return *it;
            break;
        case JournalKind::Rehearsal:
            break;
        }
    }
    return std::nullopt;
}

void AddToTotals(JournalTotals& totals, const JournalEntry& e) {
    if (e.slot < 1 || e.slot > 8)
        return;
    switch (e.kind) {
    case JournalKind::Win:
        ++totals.wins[e.slot - 1];
        break;
    case JournalKind::Undo:
        ++totals.undos[e.slot - 1];
        break;
    case JournalKind::Rehearsal:
        ++totals.rehearsals[e.slot - 1];
        break;
    case JournalKind::Clear:
        break;
    }
}

DrawJournal::DrawJournal(const ProgramFiles& files) : path_(files.journalFile()) {}

QByteArray DrawJournal::fileStart() { return kUtf8ByteOrderMark + kHeader + "\r\n"; }

QByteArray DrawJournal::format(const JournalEntry& e) {
    QByteArray line;
    line.reserve(96);
    line += e.time.toUtf8();
    line += ',';
    line += QByteArray::number(e.serial);
    line += ',';
    line += JournalKindText(e.kind).toUtf8();
    line += ',';
    if (e.slot >= 1 && e.slot <= 8)
        line += QByteArray::number(e.slot);
    line += ',';
    line += textField(e.prizeName);
    line += ',';
    line += textField(e.mode);
    line += ',';
    line += textField(e.left);
    line += ',';
    line += textField(e.total);
    line += ',';
    if (e.kind == JournalKind::Undo)
        line += QByteArray::number(e.undoes);
    line += "\r\n";
    return line;
}

std::optional<JournalEntry> DrawJournal::parseLine(QByteArrayView line) {
    // The journal never writes a CR but at a line's end.
    if (line.contains('\r'))
        return std::nullopt;
    std::array<QByteArrayView, kFields> f;
    std::array<QByteArray, kFields> unquoted;
    int count = 0;
    if (!splitFields(line, f, unquoted, count) || count != kFields)
        return std::nullopt;
    JournalEntry e;
    if (!IsTimeText(f[0]))
        return std::nullopt;
    const std::optional<qint64> serial = serialOf(f[1]);
    if (!serial || *serial < 1)
        return std::nullopt;
    e.serial = *serial;
    const KindName* kind = nullptr;
    for (const KindName& k : kKinds)
        if (f[2] == k.utf8)
            kind = &k;
    if (!kind)
        return std::nullopt;
    e.kind = kind->kind;
    if (e.kind == JournalKind::Clear) {
        if (!f[3].isEmpty())
            return std::nullopt;
    } else {
        if (f[3].size() != 1 || f[3][0] < '1' || f[3][0] > '8')
            return std::nullopt;
        e.slot = f[3][0] - '0';
    }
    if (e.kind == JournalKind::Undo) {
        const std::optional<qint64> undoes = serialOf(f[8]);
        if (!undoes || *undoes < 1)
            return std::nullopt;
        e.undoes = *undoes;
    } else if (!f[8].isEmpty()) {
        return std::nullopt;
    }
    e.time = QString::fromLatin1(f[0].data(), f[0].size());
    e.prizeName = textOf(f[4]);
    e.mode = textOf(f[5]);
    e.left = textOf(f[6]);
    e.total = textOf(f[7]);
    return e;
}

JournalContents DrawJournal::parse(QByteArrayView bytes) {
    JournalContents contents;
    if (bytes.startsWith(kUtf8ByteOrderMark))
        bytes = bytes.sliced(kUtf8ByteOrderMark.size());
    contents.entries.reserve(static_cast<size_t>(bytes.size() / 80));
    qsizetype start = 0;
    bool first = true;
    for (;;) {
        const qsizetype end = bytes.indexOf('\n', start);
        if (end < 0) {
            // What follows the last line end was cut before it was whole.
            if (start < bytes.size())
                ++contents.skipped;
            break;
        }
        QByteArrayView line = bytes.sliced(start, end - start);
        start = end + 1;
        if (line.endsWith('\r'))
            line.chop(1);
        if (first && line == kHeader) {
            first = false;
            continue;
        }
        first = false;
        if (std::optional<JournalEntry> entry = parseLine(line))
            contents.entries.push_back(std::move(*entry));
        else if (!line.isEmpty())
            ++contents.skipped;
    }
    return contents;
}

JournalContents DrawJournal::read() const {
    const FileRead file = ReadRegularFile(path_, kMaxReadBytes);
    if (file.problem == FileRead::Missing)
        return {};
    if (!file.ok()) {
        JournalContents contents;
        contents.readable = false;
        contents.reason = file.reason();
        return contents;
    }
    return parse(file.bytes);
}

qint64 DrawJournal::nextSerial() const {
    ReadOnlyFile file(path_);
    QString reason;
    if (file.open(reason) != ReadOnlyFile::Opened::Yes)
        return 1;
    const qint64 serial = lastSerial(readerOf(file), file.size());
    return serial < kMaxSerial ? serial + 1 : kMaxSerial;
}

bool DrawJournal::readBackward(const std::function<bool(JournalEntry&&)>& visit, QString* reason) const {
    ReadOnlyFile file(path_);
    QString why;
    switch (file.open(why)) {
    case ReadOnlyFile::Opened::Missing:
        return true;
    case ReadOnlyFile::Opened::Failed:
        if (reason)
            *reason = why;
        return false;
    case ReadOnlyFile::Opened::Yes:
        break;
    }
    const bool read = scanBackward(readerOf(file), file.size(), visit);
    if (!read && reason)
        *reason = reasons::kUnreadable;
    return read;
}

JournalScan DrawJournal::readForward(
    const std::function<void(const JournalEntry&, const JournalLineSpan&)>& visit) const {
    JournalScan scan;
    ReadOnlyFile file(path_);
    switch (file.open(scan.reason)) {
    case ReadOnlyFile::Opened::Missing:
        return scan;
    case ReadOnlyFile::Opened::Failed:
        scan.readable = false;
        return scan;
    case ReadOnlyFile::Opened::Yes:
        break;
    }
    const qint64 size = file.size();
    constexpr qint64 kPiece = 4 * 1024 * 1024;
    QByteArray carry;       // the start of a line the last piece cut
    qint64 carryStart = 0;  // where it begins in the file
    bool first = true;
    for (qint64 at = 0; at < size;) {
        const std::optional<QByteArray> piece = file.readAt(at, qMin(kPiece, size - at));
        if (!piece) {
            scan.readable = false;
            scan.reason = reasons::kUnreadable;
            break;
        }
        const QByteArray bytes = carry.isEmpty() ? *piece : carry + *piece;
        const qint64 base = carry.isEmpty() ? at : carryStart;
        at += piece->size();
        qsizetype start = 0;
        for (;;) {
            const qsizetype end = bytes.indexOf('\n', start);
            if (end < 0)
                break;
            QByteArrayView line = QByteArrayView(bytes).sliced(start, end - start);
            qint64 offset = base + start;
            start = end + 1;
            if (line.endsWith('\r'))
                line.chop(1);
            if (first && offset == 0 && line.startsWith(kUtf8ByteOrderMark)) {
                line = line.sliced(kUtf8ByteOrderMark.size());
                offset = kUtf8ByteOrderMark.size();
            }
            if (first) {
                first = false;
                if (line == kHeader)
                    continue;
            }
            if (std::optional<JournalEntry> entry = parseLine(line)) {
                ++scan.lines;
                visit(*entry, {offset, static_cast<qint32>(line.size())});
            } else if (!line.isEmpty()) {
                ++scan.skipped;
            }
        }
        carry = bytes.sliced(start);
        carryStart = base + start;
    }
    // What follows the last line end was cut before it was whole.
    if (scan.readable && !carry.isEmpty())
        ++scan.skipped;
    return scan;
}

UndoableLanding DrawJournal::lastUndoableWin() const {
    // Back from the end: the undo lines seen on the way name landings that
    // are taken back already; a clearing ends the search.
    UndoableLanding found;
    QSet<qint64> undone;
    found.readable = readBackward(
        [&](JournalEntry&& entry) {
            switch (entry.kind) {
            case JournalKind::Clear:
                return false;
            case JournalKind::Undo:
                undone.insert(entry.undoes);
                return true;
            case JournalKind::Win:
                if (undone.contains(entry.serial))
                    return true;
                found.landing = std::move(entry);
                return false;
            case JournalKind::Rehearsal:
                return true;
            }
            return true;
        },
        &found.reason);
    return found;
}

WriteResult DrawJournal::append(JournalEntry& entry) const {
    AppendingFile file(path_);
    if (WriteResult opened = file.open(); !opened)
        return opened;
    const ReadAt readAt = readerOf(file);
    const qint64 size = file.sizeAtOpen();

    QByteArray bytes;
    if (size == 0) {
        bytes = fileStart();
        entry.serial = 1;
    } else {
        const std::optional<QByteArray> tail = readAt(size - qMin<qint64>(2, size), qMin<qint64>(2, size));
        if (!tail)
            return WriteResult::failure(reasons::kUnreadable);
        if (tail->endsWith('\r'))
            bytes = "\n";  // only the line feed was lost: the line itself is whole
        else if (!tail->endsWith('\n'))
            bytes = kCutLineEnd;
        const qint64 last = lastSerial(readAt, size);
        // The reader takes no serial past kMaxSerial, so none is written.
        if (last >= kMaxSerial)
            return WriteResult::failure(reasons::kSerialsUsedUp);
        entry.serial = last + 1;
    }
    bytes += format(entry);
    // One write for the whole line. (A line a power cut leaves cut is closed
    // by the next append.)
    return file.append(bytes);
}

}  // namespace quillaro
