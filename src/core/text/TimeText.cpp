/*
 * Writes moments in one fixed millisecond format and checks text against its shape, with
 * kTimePattern marking each digit position by a 0.
 */
#include "core/text/TimeText.h"

namespace quillaro {

namespace {

const QString kTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz");
// The same, a 0 for each digit.
constexpr char kTimePattern[] = "0000-00-00 00:00:00.000";

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

QString TimeText(const QDateTime& time) { return time.toString(kTimeFormat); }

bool IsTimeText(QByteArrayView text) {
    if (text.size() != qsizetype(sizeof kTimePattern - 1))
        return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Each 0 in the pattern accepts any digit; every other character must match exactly.
        if (kTimePattern[i] == '0' ? !isDigit(text[i]) : text[i] != kTimePattern[i])
            return false;
    }
    return true;
}

}  // namespace quillaro
