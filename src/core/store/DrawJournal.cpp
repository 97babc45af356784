#include "core/store/DrawJournal.h"

#include <QFile>
#include <QSet>

#include <array>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/store/SafeFile.h"

namespace quillaro {

namespace {

constexpr char kBom[] = "\xEF\xBB\xBF";
constexpr int kFields = 9;
const QByteArray kHeader = QStringLiteral("时间,序号,类型,奖项,奖品名称,方式,剩余,累计,撤销序号").toUtf8();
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

// Digits only, no sign; fits in 18 digits. Nothing for anything else.
std::optional<qint64> serialOf(QByteArrayView text) {
    if (text.isEmpty() || text.size() > 18)
        return std::nullopt;
    qint64 value = 0;
    for (char c : text) {
        if (!isDigit(c))
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

// yyyy-MM-dd HH:mm:ss.zzz, digit for digit.
bool isTime(QByteArrayView text) {
    static constexpr char kPattern[] = "0000-00-00 00:00:00.000";
    if (text.size() != qsizetype(sizeof kPattern - 1))
        return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (kPattern[i] == '0' ? !isDigit(text[i]) : text[i] != kPattern[i])
            return false;
    }
    return true;
}

// Splits one line into CSV fields (RFC 4180: a field with a comma or a quote
// is quoted, a quote inside doubled). False for a quote left open or one in
// the middle of an unquoted field.
bool splitFields(QByteArrayView line, std::array<QByteArray, kFields>& fields, int& count) {
    count = 0;
    qsizetype i = 0;
    const qsizetype n = line.size();
    for (;;) {
        if (count == kFields)
            return false;
        QByteArray& field = fields[count++];
        field.clear();
        if (i < n && line[i] == '"') {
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
            if (i < n && line[i] != ',')
                return false;
        } else {
            const qsizetype start = i;
            while (i < n && line[i] != ',') {
                if (line[i] == '"')
                    return false;
                ++i;
            }
            field = line.sliced(start, i - start).toByteArray();
        }
        if (i >= n)
            return true;
        ++i;  // the comma
    }
}

QByteArray quoted(const QString& text) {
    QByteArray bytes = text.toUtf8();
    if (!bytes.contains(',') && !bytes.contains('"'))
        return bytes;
    bytes.replace("\"", "\"\"");
    return '"' + bytes + '"';
}

// A line never spans two: line breaks in a prize name become spaces.
QString oneLine(QString text) {
    text.replace(u'\r', u' ');
    text.replace(u'\n', u' ');
    return text;
}

QByteArray native(const QString& path) { return QFile::encodeName(path); }

// Reads size bytes at offset, whole, or nothing.
std::optional<QByteArray> readAt(int fd, qint64 offset, qint64 size) {
    QByteArray bytes(size, Qt::Uninitialized);
    qint64 got = 0;
    while (got < size) {
        const ssize_t r = ::pread(fd, bytes.data() + got, static_cast<size_t>(size - got), offset + got);
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0)
            return std::nullopt;
        got += r;
    }
    return bytes;
}

// The serial of the last whole journal line of the open file of the given
// size, 0 when there is none: a window at the end of the file is searched
// first, a larger one only when it holds no whole line.
qint64 lastSerial(int fd, qint64 size) {
    qint64 window = 64 * 1024;
    for (;;) {
        const qint64 start = qMax<qint64>(0, size - window);
        const std::optional<QByteArray> bytes = readAt(fd, start, size - start);
        if (!bytes)
            return 0;
        QByteArrayView view(*bytes);
        // Only what ends with a line end is whole; a window that starts in the
        // middle of the file starts in the middle of a line.
        const qsizetype lastEnd = view.lastIndexOf('\n');
        qsizetype firstStart = 0;
        if (start > 0) {
            const qsizetype first = view.indexOf('\n');
            firstStart = first < 0 ? view.size() : first + 1;
        }
        qsizetype end = lastEnd;
        while (end >= firstStart && end >= 0) {
            const qsizetype previous = end > 0 ? view.lastIndexOf('\n', end - 1) : -1;
            const qsizetype begin = qMax(previous + 1, firstStart);
            if (begin > end)
                break;
            QByteArrayView line = view.sliced(begin, end - begin);
            if (line.endsWith('\r'))
                line.chop(1);
            if (begin == 0 && start == 0 && line.startsWith(kBom))
                line = line.sliced(3);
            if (const std::optional<JournalEntry> entry = DrawJournal::parseLine(line))
                return entry->serial;
            end = previous;
        }
        if (start == 0)
            return 0;
        window *= 8;
    }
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

DrawJournal::DrawJournal(const ProgramFiles& files) : path_(files.journalFile()) {}

QByteArray DrawJournal::fileStart() { return QByteArray(kBom) + kHeader + "\r\n"; }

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
    line += quoted(oneLine(e.prizeName));
    line += ',';
    line += quoted(e.mode);
    line += ',';
    line += quoted(e.left);
    line += ',';
    line += quoted(e.total);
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
    std::array<QByteArray, kFields> f;
    int count = 0;
    if (!splitFields(line, f, count) || count != kFields)
        return std::nullopt;
    JournalEntry e;
    if (!isTime(f[0]))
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
    e.time = QString::fromLatin1(f[0]);
    e.prizeName = QString::fromUtf8(f[4]);
    e.mode = QString::fromUtf8(f[5]);
    e.left = QString::fromUtf8(f[6]);
    e.total = QString::fromUtf8(f[7]);
    return e;
}

JournalContents DrawJournal::parse(QByteArrayView bytes) {
    JournalContents contents;
    if (bytes.startsWith(kBom))
        bytes = bytes.sliced(3);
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
    const int fd = ::open(native(path_).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return 1;
    struct stat info{};
    qint64 serial = 0;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode))
        serial = lastSerial(fd, info.st_size);
    ::close(fd);
    return serial + 1;
}

WriteResult DrawJournal::append(JournalEntry& entry) const {
    // Non-blocking, so that a pipe put in the file's place cannot hold the
    // landing; anything but a regular file is refused below.
    const int fd = ::open(native(path_).constData(), O_RDWR | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0)
        return WriteResult::failure(ReasonForErrno(errno));
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat info{};
    if (::fstat(fd, &info) != 0)
        return WriteResult::failure(ReasonForErrno(errno));
    if (!S_ISREG(info.st_mode))
        return WriteResult::failure(reasons::kNotRegularFile);

    QByteArray bytes;
    if (info.st_size == 0) {
        bytes = fileStart();
        entry.serial = 1;
    } else {
        const std::optional<QByteArray> tail = readAt(fd, info.st_size - qMin<qint64>(2, info.st_size),
                                                      qMin<qint64>(2, info.st_size));
        if (!tail)
            return WriteResult::failure(reasons::kUnreadable);
        if (tail->endsWith('\r'))
            bytes = "\n";  // only the line feed was lost: the line itself is whole
        else if (!tail->endsWith('\n'))
            bytes = kCutLineEnd;
        entry.serial = lastSerial(fd, info.st_size) + 1;
    }
    bytes += format(entry);

    // One write for the whole line; a short one (a disk filling up) goes on
    // where it stopped, and a line it leaves cut is closed by the next append.
    const char* data = bytes.constData();
    qint64 left = bytes.size();
    while (left > 0) {
        const ssize_t put = ::write(fd, data, static_cast<size_t>(left));
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return WriteResult::failure(ReasonForErrno(put < 0 ? errno : ENOSPC));
        data += put;
        left -= put;
    }
    if (::fsync(fd) != 0 && errno != EINVAL)
        return WriteResult::failure(ReasonForErrno(errno));
    if (info.st_size == 0) {
        // A new file's name reaches the disk with its folder.
        const QByteArray folder = native(path_.left(path_.lastIndexOf(u'/')));
        const int dir = ::open(folder.isEmpty() ? "/" : folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir >= 0) {
            (void)::fsync(dir);
            ::close(dir);
        }
    }
    return WriteResult::success();
}

}  // namespace quillaro
