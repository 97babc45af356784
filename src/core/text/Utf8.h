#pragma once
// UTF-8 as the program's files hold it.
#include <QByteArray>

namespace quillaro {

// The byte-order mark that may open a UTF-8 file (and always opens the
// journal).
inline const QByteArray kUtf8ByteOrderMark = QByteArrayLiteral("\xEF\xBB\xBF");

}  // namespace quillaro
