// libFuzzer target: any bytes as a journal file. Reading never crashes, and
// every line it takes for whole is written back byte for byte the same way
// and read back unchanged. The same bytes also make a line to write (its
// texts, serial, kind and slot): whatever the writer writes, its own reader
// reads back as that line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include <QByteArrayList>

#include "core/store/DrawJournal.h"

using namespace quillaro;

namespace {

// The entry the bytes describe: a serial, a kind and a slot from the first
// bytes, then four texts separated by 0xFF bytes.
JournalEntry EntryOf(QByteArrayView bytes) {
    JournalEntry e;
    e.time = QStringLiteral("2026-05-01 09:30:00.000");
    quint64 raw = 0;
    std::memcpy(&raw, bytes.data(), qMin<size_t>(sizeof raw, size_t(bytes.size())));
    e.serial = qint64(raw % quint64(DrawJournal::kMaxSerial)) + 1;
    const int pick = bytes.size() > 8 ? quint8(bytes[8]) : 0;
    e.kind = static_cast<JournalKind>(pick % 4);
    e.slot = e.kind == JournalKind::Clear ? 0 : pick / 4 % 8 + 1;
    e.undoes = e.kind == JournalKind::Undo ? e.serial : 0;
    const QList<QByteArray> texts = bytes.sliced(qMin<qsizetype>(9, bytes.size())).toByteArray().split('\xFF');
    QString* fields[] = {&e.prizeName, &e.mode, &e.left, &e.total};
    for (int i = 0; i < 4 && i < texts.size(); ++i)
        *fields[i] = QString::fromUtf8(texts[i]);
    return e;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const JournalContents contents = DrawJournal::parse(bytes);
    QByteArray again = DrawJournal::fileStart();
    for (const JournalEntry& e : contents.entries)
        again += DrawJournal::format(e);
    const JournalContents back = DrawJournal::parse(again);
    if (back.skipped != 0 || back.entries != contents.entries)
        std::abort();

    // Written, then read: the same line, its texts on one line.
    JournalEntry written = EntryOf(bytes);
    QByteArray line = DrawJournal::format(written);
    if (!line.endsWith("\r\n"))
        std::abort();
    line.chop(2);
    const std::optional<JournalEntry> read = DrawJournal::parseLine(line);
    for (QString* text : {&written.prizeName, &written.mode, &written.left, &written.total})
        text->replace(u'\r', u' ').replace(u'\n', u' ');
    if (!read || *read != written)
        std::abort();
    return 0;
}
