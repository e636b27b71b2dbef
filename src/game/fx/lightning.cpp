/*
 * Draws a bolt as a line of points pushed sideways by two rows of scrolling noise. Each update
 * moves the noise offsets, refills both rows, flattens the big wave at its ends and then draws.
 * The order matters, since drawing reads what the earlier steps left in the rows.
 */
#include "game/fx/lightning.h"

#include "engine/math/noise.h"
#include "engine/math/random.h"
#include "engine/math/scalar.h"

namespace morvane {
namespace {

constexpr int DEFAULT_STEPS = 100;
constexpr int MIN_STEPS = 2;
constexpr int MAX_STEPS = 2880;
constexpr int SEEDS = 100;

constexpr Color SMOOTH_COLOR = 0x808080;  // no displacement
constexpr int MID_GREY = SMOOTH_COLOR & 0xFF;
constexpr int WHITE = 255;

constexpr Color FLICKER_COLOR = 0x00FFFF;

void fillWithNoise(std::vector<int>& row, double featureSize, int seed, Vec2 offset) {
    for (std::size_t i = 0; i < row.size(); ++i) {
        const Vec2 at = offset + Vec2{static_cast<double>(i), 0};
        const double noise = gradientNoise(at / featureSize, seed);
        // Noise of 0 gives 128, which displacement() turns into 0; noise of 1 gives 255, a push of
        // 127 / 255, about 0.5.
        row[i] = nearest(MID_GREY + noise * (WHITE - MID_GREY));
    }
}

double displacement(int grey) {
    return static_cast<double>(grey - MID_GREY) / WHITE;
}

}  // namespace

Lightning::Lightning(Color color, double thickness)
    : color(color),
      thickness(std::max(thickness, 0.0)),
      seed1(whole(randomUnit() * SEEDS)),
      seed2(whole(randomUnit() * SEEDS)) {
    touchEnabled = false;
    addChild(holder);
    setSteps(DEFAULT_STEPS);
}

void Lightning::setSteps(int steps) {
    // At least two points, since render() divides by steps() - 1. Both rows must have one length,
    // as steps() reads only sbd.
    sbd.assign(std::clamp(steps, MIN_STEPS, MAX_STEPS), MID_GREY);
    bbd = sbd;
}

void Lightning::update(Vec2 offset) {
    const double jitterScroll = steps() / 100.0 * speed;
    soffs += {jitterScroll, jitterScroll};
    fillWithNoise(sbd, steps() / 20.0, seed1, soffs);

    const double waveSize = steps() * wavelength;
    const double waveScroll = waveSize * 0.1 * speed;
    boffs += {-waveScroll, waveScroll};
    fillWithNoise(bbd, waveSize, seed2, boffs);
    pinEnds();

    visible = true;
    render(offset);
}

// Flattens the big wave toward both ends, so that the bolt stays on its poles.
void Lightning::pinEnds() {
    // 50 * 128 / 100 = 64, about a quarter of the row at each end. With 100 steps, point 0 has a
    // weight of 0.98, and points 25 to 74 keep their wave whole.
    const int rampWidth = smoothPercentage * MID_GREY / 100;  // the whole row being 255
    for (int i = 0; i < steps(); ++i) {
        const double along = WHITE * (i + 0.5) / steps();
        const double weight = std::max(0.0, 1 - std::min(along, WHITE - along) / rampWidth);
        bbd[i] = nearest(weight * MID_GREY + (1 - weight) * bbd[i]);
    }
}

void Lightning::render(Vec2 offset) {
    Graphics& pen = holder->graphics;
    pen.clear();
    pen.lineStyle(thickness, randomUnit() < 0.5 ? color : FLICKER_COLOR);

    const double jitter = multi2;
    const Vec2 start = Vec2{startX, startY} + offset;
    const Vec2 span{endX - startX, endY - startY};
    const Vec2 sideways{span.y, -span.x};  // as long as the bolt
    for (int i = 0; i < steps(); ++i) {
        // On the default bolt of 400 px, a displacement of 0.5 makes 6 px of jitter and 150 px of
        // wave.
        const double swing = displacement(sbd[i]) * jitter + displacement(bbd[i]) * amplitude;
        const Vec2 point = start + span * i / (steps() - 1) + sideways * swing;
        if (i == 0) {
            pen.moveTo(point);
        }
        pen.lineTo(point);
    }
}

}  // namespace morvane
