/*
 * Draws a stage, scaled down by its `canvasScale`, onto a canvas that is kept between calls and
 * remade only when its size changes.
 */
#include "engine/render/renderer.h"

#include "engine/display/stage.h"
#include "engine/math/scalar.h"
#include "engine/render/painter.h"

namespace morvane {

const Surface& Renderer::render(const Stage& stage) {
    const double shrink = 1 / stage.canvasScale;
    const int width = std::max(1, whole(stage.stageWidth * shrink));
    const int height = std::max(1, whole(stage.stageHeight * shrink));
    if (!canvas || canvas->width() != width || canvas->height() != height) {
        canvas = std::make_unique<Surface>(width, height, false);
    }
    Painter painter(*canvas, Matrix::scaling(shrink, shrink));
    // The kept canvas still holds the last picture, so black covers it first.
    painter.fillRect(painter.visibleArea(), {0x000000, 1});
    painter.drawContent(stage);
    return *canvas;
}

}  // namespace morvane
