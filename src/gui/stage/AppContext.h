#pragma once
// What every part of the running program shares: the host, the program's
// files, the draw and the display settings in use.
#include <memory>

#include "core/draw/DrawModel.h"
#include "core/shared/StationStock.h"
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
    // The shared prize stock, made with the window's features (switched off
    // without "共享库存"); none in windows built without them.
    std::unique_ptr<StationStock> stock;

    AppContext(Host& h, ProgramFiles f) : host(h), files(std::move(f)), draw(files, host) {}
};

}  // namespace quillaro
