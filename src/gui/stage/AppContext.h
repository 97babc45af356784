#pragma once
// What every part of the running program shares: the host, the program's
// files, the draw and the display settings in use.
#include "core/draw/DrawModel.h"
#include "core/store/DisplaySettings.h"
#include "core/store/ProgramFiles.h"
#include "core/host/Host.h"

namespace quillaro {

struct AppContext {
    Host& host;
    ProgramFiles files;
    DrawModel draw;
    // As the display settings panel shows them (stored or not): every draw
    // start reads them.
    DisplaySettings display;

    AppContext(Host& h, ProgramFiles f) : host(h), files(std::move(f)), draw(files, host) {}
};

}  // namespace quillaro
