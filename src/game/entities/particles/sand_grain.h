// The look of a grain of sand, for quicksand and beetles to throw.
#pragma once

#include "engine/assets/library.h"
#include "engine/math/random.h"
#include "engine/math/scalar.h"

namespace morvane {

/// One of four sizes; the smaller, the fainter.
inline ClipPtr makeSandGrain() {
    ClipPtr grain = makeClip("SandParticleSprite");
    grain->alpha = (whole(randomUnit() * 4) + 1) * 0.25;
    grain->setScale(grain->alpha + 0.2);
    return grain;
}

}  // namespace morvane
