// Draws a stage into a canvas that the host then shows.
#pragma once

#include <memory>

#include "engine/render/surface.h"

namespace morvane {

class Stage;

class Renderer {
public:
    /// The canvas is opaque, and as large as the stage divided by its `canvasScale`. It stays
    /// valid until the next call.
    const Surface& render(const Stage& stage);

private:
    std::unique_ptr<Surface> canvas;
};

}  // namespace morvane
