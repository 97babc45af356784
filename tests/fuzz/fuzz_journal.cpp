// libFuzzer target: any bytes as a journal file. Reading never crashes, and
// every line it takes for whole is written back byte for byte the same way
// and read back unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "core/store/DrawJournal.h"

using namespace quillaro;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const JournalContents contents = DrawJournal::parse(bytes);
    QByteArray again = DrawJournal::fileStart();
    for (const JournalEntry& e : contents.entries)
        again += DrawJournal::format(e);
    const JournalContents back = DrawJournal::parse(again);
    if (back.skipped != 0 || back.entries != contents.entries)
        std::abort();
    return 0;
}
