#pragma once
// The journal line the kill test's writer writes for a serial: every field
// follows from the serial, with a quoted prize name on every third line and
// an undo on every fifth.
#include <QString>

#include "core/store/DrawJournal.h"

namespace quillaro::test {

inline JournalEntry JournalLineFor(qint64 serial) {
    JournalEntry e;
    e.time = QStringLiteral("2026-05-01 09:%1:%2.%3")
                 .arg(serial / 60000 % 60, 2, 10, QChar(u'0'))
                 .arg(serial / 1000 % 60, 2, 10, QChar(u'0'))
                 .arg(serial % 1000, 3, 10, QChar(u'0'));
    e.serial = serial;
    e.kind = serial % 5 == 0 ? JournalKind::Undo : JournalKind::Win;
    e.slot = static_cast<int>(serial % 8) + 1;
    e.prizeName = serial % 3 == 0 ? QStringLiteral("电饭煲, \"大号\"") : QString();
    e.mode = kJournalByQuantity;
    e.left = QString::number(serial % 7);
    e.total = QString::number(serial * 3);
    e.undoes = e.kind == JournalKind::Undo ? serial - 1 : 0;
    return e;
}

}  // namespace quillaro::test
