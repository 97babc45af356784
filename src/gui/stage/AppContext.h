#pragma once
// What every part of the running program shares: the host, the program's
// files and the draw engine's state.
#include "core/draw/DrawState.h"
#include "core/store/ProgramFiles.h"
#include "core/host/Host.h"

namespace quillaro {

struct AppContext {
    Host& host;
    ProgramFiles files;
    DrawState draw;

    AppContext(Host& h, ProgramFiles f) : host(h), files(std::move(f)) {}
};

}  // namespace quillaro
