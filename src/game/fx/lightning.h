// An electric bolt: a jagged line between two points that crawls and flickers as it is updated.
#pragma once

#include <vector>

#include "engine/display/clip.h"

namespace morvane {

/// Make it with `std::make_shared`. Its visibility and alpha are its owner's to set.
class Lightning : public Clip {
public:
    explicit Lightning(Color color = 0xFFFFFF, double thickness = 2);

    /// The number of points on the line, kept within 2 to 2880.
    int steps() const { return static_cast<int>(sbd.size()); }
    void setSteps(int steps);

    /// Moves the shape one step on, shows the bolt and draws it shifted by `offset`.
    void update(Vec2 offset);
    void kill() { removeFromParent(); }

    double startX = 50;
    double startY = 200;
    double endX = 50;
    double endY = 600;
    /// How fast the shape crawls.
    double speed = 1;
    /// Carries the drawing.
    const ClipPtr holder = makeClip();

private:
    static constexpr double wavelength = 0.3;    // of the big wave, as a share of the steps
    static constexpr double amplitude = 0.75;    // of the big wave, as a share of the bolt's length
    static constexpr double multi2 = 0.03;       // the same, of the small jitter
    static constexpr int smoothPercentage = 50;  // of the line, over which the wave is flattened

    void pinEnds();
    void render(Vec2 offset);

    Color color;
    double thickness;
    // Two rows of noise, a grey level for each point: the small jitter and the big wave.
    std::vector<int> sbd;
    std::vector<int> bbd;
    int seed1;
    int seed2;
    Vec2 soffs;
    Vec2 boffs;
};

}  // namespace morvane
