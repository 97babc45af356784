// GB18030 through Qt's codecs (Qt on Linux is linked to ICU).
#include "core/text/Gb18030.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace quillaro {

QByteArray EncodeGb18030(const QString& text) {
    QStringEncoder encoder("GB18030");
    return encoder.encode(text);
}

QString DecodeGb18030(const QByteArray& bytes) {
    QStringDecoder decoder("GB18030");
    return decoder.decode(bytes);
}

bool HasWholeGb18030() { return true; }

}  // namespace quillaro
