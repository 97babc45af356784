#pragma once
#include <QString>

namespace quillaro {
// The open-file filter wherever the operator chooses a picture. Whatever its
// kind, the copy keeps the program's fixed name (1.jpg, 底图.jpg): pictures
// are read by their content, not by their name.
inline const QString kPictureFilter = QStringLiteral("图形文件|*.jpg;*.jpeg;*.png");
}  // namespace quillaro
