// The emulated PC as the program sees it: screen, adapter, BIOS services and
// window layer over one backend.
#pragma once

#include "platform/backend.h"
#include "platform/bios.h"
#include "platform/screen.h"
#include "platform/video_adapter.h"
#include "platform/window_layer.h"

namespace orv {

class Platform {
public:
    explicit Platform(Backend& backend_in, VideoAdapter adapter_in = VideoAdapter{})
        : backend(backend_in), adapter(adapter_in), bios(screen, adapter, backend), windows(bios) {}
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    Backend& backend;
    Screen screen;
    VideoAdapter adapter;
    Bios bios;
    WindowLayer windows;
};

}  // namespace orv
