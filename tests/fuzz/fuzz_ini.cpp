// libFuzzer target: any bytes as a settings file. Reading and rewriting must
// never crash, and a written value must read back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "core/store/SettingsStore.h"

using namespace quillaro;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray content(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    // Names taken from the input too, so odd section and key names are covered.
    const QString section = size > 0 && data[0] % 3 == 0 ? QStringLiteral("ZBT") : QStringLiteral("zbt");
    const QString key = size > 1 ? ini::Decode(content.left(data[1] % 8)) : QStringLiteral("lx");
    (void)ini::FindValue(content, section, key);
    (void)ini::FindValue(content, QStringLiteral("yanse"), QStringLiteral("主标题字体"));
    const QString value = QStringLiteral("v1");
    const QByteArray updated = ini::SetValue(content, section, QStringLiteral("k"), value);
    const auto back = ini::FindValue(updated, section, QStringLiteral("k"));
    if (!back || *back != value)
        std::abort();
    return 0;
}
