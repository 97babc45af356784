#pragma once
// How the draw's messages are shown (their texts are in
// core/text/Messages.h). The draw engine only reports; the press and landing
// handlers show them.
#include <QString>

#include "core/host/Host.h"
#include "core/text/Messages.h"

namespace quillaro {

// The box is empty: no prizes set yet, or every unit has been won.
inline constexpr int kEmptyBoxStyle = kOkOnly | kInformation;

// A draw event (a landing, its journal line, an undo) stands and is shown,
// but a record of it could not be written.
inline constexpr int kNotSavedStyle = kOkOnly | kInformation;

}  // namespace quillaro
