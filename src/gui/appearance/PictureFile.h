#pragma once
#include "core/store/FileCopy.h"
#include "core/picture/Picture.h"

namespace quillaro {
// The open-file filter wherever the operator chooses a picture. Whatever its
// kind, the copy keeps the program's fixed name (1.jpg, 底图.jpg): pictures
// are read by their content, not by their name.
inline const QString kPictureFilter = QStringLiteral("图形文件|*.jpg;*.jpeg;*.png");

// A picture file of the program directory read afresh, right after it was
// replaced: the bytes as they are now, decoded within Picture's limits.
inline Picture ReadPictureFile(const QString& path) {
    return Picture::fromBytes(ReadWholeFile(path, Picture::kMaxFileBytes));
}
}  // namespace quillaro
