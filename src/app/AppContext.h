#pragma once
// What every part of the running program shares: the host, the program's
// files and the draw engine's state.
#include "app/Globals.h"
#include "store/ProgramFiles.h"
#include "ui/Host.h"

namespace quillaro {

struct AppContext {
    Host& host;
    ProgramFiles files;
    Globals globals;

    AppContext(Host& h, ProgramFiles f) : host(h), files(std::move(f)) {}
};

}  // namespace quillaro
