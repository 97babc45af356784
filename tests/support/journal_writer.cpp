// Appends journal lines to <folder>/抽奖记录.csv without end, for a test that
// kills it with SIGKILL at random moments. Every line's fields follow from
// its serial (JournalLineFor), so a reader can tell a whole
// line from anything else. Each line it knows to be whole is reported on
// standard output as its serial and a line feed.
//
// Every other line is written through DrawJournal::append; the ones between
// go out in three separate writes a millisecond apart, as a power cut in the
// middle of a line would leave them, so that a kill can cut one.
#include <QFile>
#include <QString>
#include <QThread>

#include <cstdio>

#include "core/store/DrawJournal.h"
#include "support/JournalLineFor.h"

using namespace quillaro;
using quillaro::test::JournalLineFor;

namespace {

void report(qint64 serial) {
    std::printf("%lld\n", static_cast<long long>(serial));
    std::fflush(stdout);
}

bool writeAll(QFile& file, const char* data, qsizetype size) {
    while (size > 0) {
        const qint64 put = file.write(data, size);
        if (put <= 0)
            return false;
        data += put;
        size -= put;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: journal_writer FOLDER\n");
        return 2;
    }
    const ProgramFiles files(QString::fromLocal8Bit(argv[1]));
    const DrawJournal journal(files);
    for (;;) {
        // Through the journal: a cut line a kill left behind is closed first.
        JournalEntry whole = JournalLineFor(journal.nextSerial());
        const qint64 expected = whole.serial;
        if (!journal.append(whole) || whole.serial != expected)
            return 1;
        report(whole.serial);

        // In pieces: the file ends with a whole line now.
        const qint64 serial = whole.serial + 1;
        const QByteArray line = DrawJournal::format(JournalLineFor(serial));
        // Unbuffered: each piece is a write of its own.
        QFile file(files.journalFile());
        if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
            return 1;
        const qsizetype third = line.size() / 3;
        const qsizetype cuts[] = {0, third, 2 * third, line.size()};
        for (int i = 0; i < 3; ++i) {
            if (!writeAll(file, line.constData() + cuts[i], cuts[i + 1] - cuts[i]))
                return 1;
            if (i < 2)
                QThread::msleep(1);
        }
        file.close();
        report(serial);
    }
}
