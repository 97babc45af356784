// GB18030 on Windows, where Qt has no ICU: code page 54936. Wine 8 lacks it
// and has 936 (GBK) only; then GBK is used, which writes the same bytes for
// every character GBK has (see HasWholeGb18030).
#include "core/text/Gb18030.h"

#include <windows.h>

namespace quillaro {

namespace {

constexpr UINT kGb18030 = 54936;
constexpr UINT kGbk = 936;

UINT codePage() {
    static const UINT page = IsValidCodePage(kGb18030) ? kGb18030 : kGbk;
    return page;
}

// The length of bytes without a character cut off at its end (a lead byte
// alone, or two or three bytes of a four-byte one). Qt's decoder waits for
// the rest of such a character and so leaves it out; Windows' would make a
// character of it.
qsizetype wholeLength(const QByteArray& bytes) {
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    while (i < n) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (byte < 0x81 || byte == 0xff) {
            ++i;
            continue;
        }
        const bool fourBytes = i + 1 < n && bytes[i + 1] >= '0' && bytes[i + 1] <= '9';
        const qsizetype length = fourBytes ? 4 : 2;
        if (i + length > n)
            return i;
        i += length;
    }
    return n;
}

}  // namespace

QByteArray EncodeGb18030(const QString& text) {
    if (text.isEmpty())
        return QByteArray();
    const auto* wide = reinterpret_cast<const wchar_t*>(text.utf16());
    const int length = static_cast<int>(text.size());
    // 54936 takes no default character (nor its flag); 936 puts "?".
    const int size = WideCharToMultiByte(codePage(), 0, wide, length, nullptr, 0, nullptr, nullptr);
    if (size <= 0)
        return QByteArray();
    QByteArray bytes(size, Qt::Uninitialized);
    WideCharToMultiByte(codePage(), 0, wide, length, bytes.data(), size, nullptr, nullptr);
    return bytes;
}

QString DecodeGb18030(const QByteArray& bytes) {
    if (bytes.isEmpty())
        return QString();
    const int length = static_cast<int>(wholeLength(bytes));
    if (length == 0)
        return QString();
    const int size = MultiByteToWideChar(codePage(), 0, bytes.constData(), length, nullptr, 0);
    if (size <= 0)
        return QString();
    QString text(size, Qt::Uninitialized);
    MultiByteToWideChar(codePage(), 0, bytes.constData(), length, reinterpret_cast<wchar_t*>(text.data()), size);
    return text;
}

bool HasWholeGb18030() { return codePage() == kGb18030; }

}  // namespace quillaro
