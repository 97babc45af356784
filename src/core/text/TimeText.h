#pragma once
// The one way a moment is written as text: local time to the millisecond,
// "2024-05-01 19:30:05.042" (yyyy-MM-dd HH:mm:ss.zzz), as the draw journal
// records when each event happened.
#include <QByteArrayView>
#include <QDateTime>
#include <QString>

namespace quillaro {

// time as yyyy-MM-dd HH:mm:ss.zzz.
QString TimeText(const QDateTime& time);

// Whether text has that form, digit for digit (the values are not checked:
// a hand-edited 2024-13-45 still has the form).
bool IsTimeText(QByteArrayView text);

}  // namespace quillaro
