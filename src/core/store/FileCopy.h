#pragma once
// Copying files the operator chooses into the event folder, and reading
// them back, without ever leaving a half-written file or blocking on
// something that is not a file.
#include <QByteArray>
#include <QString>

#include "core/store/WriteResult.h"

namespace quillaro {

// Replaces target with a copy of source. The copy is written to a temporary
// file in target's folder and renamed over target only once it is complete,
// so target is always either the old file or the whole new one. A source
// that is not a regular file (missing, a folder, a pipe, a device) or cannot
// be read, and a folder that cannot be written, leave target untouched.
// Copying a file onto itself succeeds and changes nothing.
WriteResult CopyFileReplacing(const QString& source, const QString& target);

// The whole content of a regular file of at most maxBytes; empty when the
// file is missing, unreadable, not a regular file or larger than maxBytes.
QByteArray ReadWholeFile(const QString& path, qint64 maxBytes);

}  // namespace quillaro
