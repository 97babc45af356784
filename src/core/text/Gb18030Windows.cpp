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
    const int length = static_cast<int>(bytes.size());
    const int size = MultiByteToWideChar(codePage(), 0, bytes.constData(), length, nullptr, 0);
    if (size <= 0)
        return QString();
    QString text(size, Qt::Uninitialized);
    MultiByteToWideChar(codePage(), 0, bytes.constData(), length, reinterpret_cast<wchar_t*>(text.data()), size);
    return text;
}

bool HasWholeGb18030() { return codePage() == kGb18030; }

}  // namespace quillaro
