#pragma once
// Text to and from GB18030 bytes (GBK, and four bytes a character for what
// GBK lacks): the encoding of the settings and results files. The
// conversion is the system's own: Gb18030Qt.cpp through Qt's codecs (ICU)
// and its twin Gb18030Windows.cpp through Windows' code page 54936, which
// write the same bytes.
#include <QByteArray>
#include <QString>

namespace quillaro {

QByteArray EncodeGb18030(const QString& text);
QString DecodeGb18030(const QByteArray& bytes);

// False where only GBK is at hand (wine has no code page 54936 and falls
// back to 936): a character outside GBK then becomes "?" when encoded, and
// four-byte sequences do not decode. Everything within GBK is the same.
bool HasWholeGb18030();

}  // namespace quillaro
