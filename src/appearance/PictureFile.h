#pragma once
#include "store/FileCopy.h"
#include "ui/Picture.h"

namespace quillaro {
// A picture file of the program directory read afresh, right after it was
// replaced: the bytes as they are now, decoded within Picture's limits.
inline Picture ReadPictureFile(const QString& path) {
    return Picture::fromBytes(ReadWholeFile(path, Picture::kMaxFileBytes));
}
}  // namespace quillaro
