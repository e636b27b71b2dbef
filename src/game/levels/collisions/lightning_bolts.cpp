/*
 * Runs each bolt as a cycle led by the frame number of its charging bars. A group builds its bolts
 * from markers on its first update and passes calls on to them. A bolt waits, charges, sets
 * LIGHT_ON when the bars are full, fades when they have run down, rests and starts over. LIGHT_ON
 * is the bolt's own state; lightning->visible is worked out from it in updateScreenPosition, so
 * update and checkCollision see the value of the previous screen pass.
 */
#include "game/levels/collisions/lightning_bolts.h"

#include <array>

#include "engine/math/random.h"
#include "engine/math/scalar.h"
#include "game/entities/hero.h"
#include "game/fx/lightning.h"
#include "game/levels/collisions/sparks.h"
#include "game/levels/level.h"
#include "game/levels/script_manager.h"

namespace morvane {

struct LightningBolt::Kind {
    std::string_view symbol;
    /// From the positive pole to the negative one.
    Vec2 along;
    // Zero points down and PI / 2 to the right; the bottom pole adds PI to look back.
    double heading;     // the same, for sparks
    double drawnFrom;   // px along the axis
    double drawnShort;  // px before the negative pole
    /// The poles show while the camera sees this, relative to the marker.
    Rect view;

    /// The point of the bolt's axis that lies so far from the marker.
    Vec2 onAxis(double distance) const;
};

namespace {

constexpr LightningBolt::Kind VERTICAL{
    .symbol = "LightningSprite",
    .along = {0, 1},
    .heading = 0,
    .drawnFrom = 32,
    .drawnShort = 2,
    .view = {-32, -32, 96, 128},
};

constexpr LightningBolt::Kind HORIZONTAL{
    .symbol = "LightningHorSprite",
    .along = {1, 0},
    .heading = PI / 2,
    .drawnFrom = 24,
    .drawnShort = 0,
    .view = {-32, -32, 128, 96},
};

constexpr std::string_view VERTICAL_MARKER = "LightningTopSprite";
constexpr std::array<std::string_view, 2> MARKERS{VERTICAL_MARKER, "LightningHorTopSprite"};

// In pixels.
constexpr double AXIS_OFFSET = 24;
constexpr double POLE_LENGTH = 32;
constexpr double LENGTH_STEP = 16;
constexpr double STRIP_HALF_WIDTH = 4;
constexpr double THICKNESS = 4;
constexpr double LEAVE_MARGIN = 32;  // left and right of a group

constexpr int BOLT_POINTS = 10;
constexpr double BOLT_SPEED = 3;

// Frames of the charging bars.
constexpr int BAR_DARK = 1;
constexpr int BAR_CHARGING = 2;
constexpr int BAR_LAST_SPARK = 24;  // then full at LIGHTNING_BARS_FULL
constexpr int BAR_EMPTY = 90;

constexpr double FADE_START = 0.9;
constexpr double FADE_STEP = 0.25;
constexpr double DEADLY_ALPHA = 0.25;

constexpr double CHARGE_SPARK_CHANCE = 0.9;
constexpr double SPRAY_CHANCE = 0.5;
constexpr double BURST_MIN_SPEED = 2;  // px per frame
constexpr double SPRAY_MIN_SPEED = 6;

}  // namespace

// Swapping the components of along gives the sideways axis: 32 px along a vertical bolt is {24,
// 32}, along a horizontal one {32, 24}.
Vec2 LightningBolt::Kind::onAxis(double distance) const {
    return along * distance + Vec2{along.y, along.x} * AXIS_OFFSET;
}

LightningBolt::LightningBolt(Level& level, const BoltSettings& settings, const Kind& kind)
    : LevelCollision(level, {.x = settings.position.x, .y = settings.position.y}),
      kind(kind),
      initialDelay(settings.initialDelay),
      endingDelay(settings.endingDelay),
      lightning(std::make_shared<Lightning>(0xFFFFFF, THICKNESS)) {
    // A vertical bolt of length 4 spans 64 px: its tips lie at {24, 32} and {24, 96} from the
    // marker, with a deadly strip from x 20 to 28 between them.
    const double length = settings.length * LENGTH_STEP;
    const double bottomHeight = POLE_LENGTH + length;
    top = {position() + kind.onAxis(POLE_LENGTH), kind.heading};
    bottom = {position() + kind.onAxis(bottomHeight), kind.heading + PI};
    const Vec2 halfStrip =
        kind.along * (length / 2) + Vec2{kind.along.y, kind.along.x} * STRIP_HALF_WIDTH;
    aabb = Rect::around((top.tip + bottom.tip) / 2, halfStrip.x, halfStrip.y);

    levelCollisionSprite = addToWorld(kind.symbol, position());
    levelCollisionSprite->child("negativePole").setPosition(kind.along * bottomHeight);
    // Both bars point into levelCollisionSprite, so they may be used only while that clip lives.
    // restartCycle uses them and has to come after.
    leftBar = &levelCollisionSprite->child("positivePole.leftBar");
    rightBar = &levelCollisionSprite->child("positivePole.rightBar");
    restartCycle();

    // Relative to the marker, because updateScreenPosition supplies the marker's place on the
    // screen at each redraw.
    const Vec2 start = kind.onAxis(kind.drawnFrom);
    const Vec2 end = kind.onAxis(bottomHeight - kind.drawnShort);
    lightning->startX = start.x;
    lightning->startY = start.y;
    lightning->endX = end.x;
    lightning->endY = end.y;
    lightning->speed = BOLT_SPEED;
    lightning->visible = false;
    lightning->setSteps(BOLT_POINTS);
    level.effectsLayer->addChild(lightning);
}

LightningBolt::~LightningBolt() {
    // The effects layer was handed the same clip, so letting go of this pointer alone need not end
    // it.
    lightning->kill();
}

void LightningBolt::update() {
    if (++counter1 >= initialDelay) {
        runCycle();
    }
    fade();

    if (lightning->visible) {
        spray(bottom);
        spray(top);
        // Only the bottom pole keeps the fraction, and so waits a frame longer.
        top.particleDelay = whole(top.particleDelay);
    } else if (barFrame() >= BAR_CHARGING && barFrame() <= BAR_LAST_SPARK &&
               randomUnit() > 1 - CHARGE_SPARK_CHANCE) {
        gatherSpark(level, top.tip, top.heading);
    }
}

void LightningBolt::runCycle() {
    // Equality starts the bars once per cycle: with a delay of 3 on the fourth update, as the
    // count runs 0, 1, 2, 3.
    if (counter1 == initialDelay) {
        playBarsFrom(BAR_CHARGING);
    }
    // The bars wait on this frame; sending them on to the next one makes the bolt fire once per
    // cycle.
    if (barFrame() == LIGHTNING_BARS_FULL) {
        LIGHT_ON = true;
        top.particleDelay = bottom.particleDelay = 0;
        particlesTopExplosion();
        playBarsFrom(LIGHTNING_BARS_FULL + 1);
    } else if (barFrame() == BAR_EMPTY) {
        // The minimum starts a fade but does not lift one in progress. In a long rest the fade
        // begins again, with LIGHT_ON already false and the bolt hidden.
        lightning->alpha = std::min(lightning->alpha, FADE_START);
        if (++counter2 > endingDelay) {
            restartCycle();
        }
    }
}

void LightningBolt::restartCycle() {
    // Both are raised before they are compared, so -1 makes the first count 0.
    counter1 = counter2 = -1;
    leftBar->gotoAndStop(BAR_DARK);
    rightBar->gotoAndStop(BAR_DARK);
}

void LightningBolt::fade() {
    if (lightning->alpha >= 1) {
        return;
    }
    // From 0.9 the alpha goes to 0.65, 0.40, 0.15 and then below 0, so the light goes out on the
    // fourth update. This runs outside runCycle, so a fade still finishes when a short endingDelay
    // restarts the cycle first.
    lightning->alpha -= FADE_STEP;
    if (lightning->alpha <= 0) {
        lightning->alpha = 1;
        if (lightning->visible) {
            particlesBottomExplosion();
        }
        LIGHT_ON = false;
    }
}

void LightningBolt::burst(const Pole& pole) {
    for (int sparks = whole(randomBetween(4, 6)); sparks > 0; --sparks) {
        throwSpark(level, pole.tip, pole.heading, BURST_MIN_SPEED);
    }
}

// While the delay is spent, about half the updates throw a spark; the first that does not starts a
// pause of 5 to 10 updates.
void LightningBolt::spray(Pole& pole) {
    if (pole.particleDelay > 0) {
        --pole.particleDelay;
    } else if (randomUnit() < SPRAY_CHANCE) {
        throwSpark(level, pole.tip, pole.heading, SPRAY_MIN_SPEED);
    } else {
        pole.particleDelay = randomBetween(5, 10);
    }
}

void LightningBolt::checkCollision(Hero& hero) {
    // Of the fading values, 0.65 and 0.40 still kill and 0.15 does not.
    if (lightning->visible && lightning->alpha >= DEADLY_ALPHA && hero.aabb.intersects(aabb)) {
        killHero(hero);
    }
}

void LightningBolt::updateScreenPosition(const Rect& camera) {
    Clip& poles = *levelCollisionSprite;
    const bool offScreen = xPos + poles.width() < camera.x || xPos >= camera.right() ||
                           yPos + poles.height() < camera.y || yPos >= camera.bottom();
    lightning->visible = LIGHT_ON && !offScreen;
    if (lightning->visible) {
        lightning->update(position() - camera.topLeft());
    }
    cull(poles, boxAt(kind.view), camera);
}

void LightningBolt::reset() {
    restartCycle();
    LIGHT_ON = false;
    // fade does nothing at 1, so this cancels a fade that was cut short.
    lightning->alpha = 1;
    top.particleDelay = bottom.particleDelay = 0;
}

bool LightningBolt::barsRest() const {
    return barFrame() == BAR_DARK || barFrame() == LIGHTNING_BARS_FULL || barFrame() == BAR_EMPTY;
}

void LightningBolt::playBarsFrom(int frame) {
    leftBar->gotoAndPlay(frame);
    rightBar->gotoAndPlay(frame);
}

void LightningBolt::stopSprite() {
    leftBar->stop();
    rightBar->stop();
}

void LightningBolt::playSprite() {
    // Bars at rest are left alone: played from the dark frame, they would charge before
    // initialDelay is over.
    if (!barsRest()) {
        playBarsFrom(barFrame());
    }
}

LightningCollision::LightningCollision(Level& level, const BoltSettings& settings)
    : LightningBolt(level, settings, VERTICAL) {}

LightningHorCollision::LightningHorCollision(Level& level, const BoltSettings& settings)
    : LightningBolt(level, settings, HORIZONTAL) {}

LightningGroupCollision::LightningGroupCollision(Level& level, const GenericScript& script)
    : LevelCollision(level, script) {
    aabb = area();
}

void LightningGroupCollision::fetchLightningCollisions() {
    for (Clip* marker : level.markers->find(MARKERS)) {
        // A marker is hidden once its bolt exists, so one that lies in the boxes of two groups is
        // built once.
        if (!marker->visible || !aabb.contains(marker->position())) {
            continue;
        }
        const BoltSettings settings{
            .position = marker->position(),
            .initialDelay = ScriptManager::getSecondParamValue(marker->name),
            .endingDelay = ScriptManager::getThirdParamValue(marker->name),
            .length = ScriptManager::getFourthParamValue(marker->name),
        };
        if (marker->symbolName() == VERTICAL_MARKER) {
            lightningCollisions.push_back(std::make_unique<LightningCollision>(level, settings));
        } else {
            lightningCollisions.push_back(std::make_unique<LightningHorCollision>(level, settings));
        }
        marker->visible = false;
    }
}

void LightningGroupCollision::update() {
    if (fetchLightningCollisionsFlag) {
        fetchLightningCollisionsFlag = false;
        fetchLightningCollisions();
    }
    if (isInside) {
        // The margin keeps a camera that hovers at the edge from restarting the bolts.
        isInside =
            level.camera.intersects({xPos - LEAVE_MARGIN, yPos, width + 2 * LEAVE_MARGIN, height});
    } else {
        // whileInView tests the flag just set, so the bolts are reset in the frame the camera
        // arrives and not while it stays away. A box that starts at x 1000 is entered from the
        // left at 1000 but left again only at 968.
        isInside = level.camera.intersects(aabb);
        whileInView(&LightningBolt::reset);
    }
    whileInView(&LightningBolt::update);
}

void LightningGroupCollision::checkCollision(Hero& hero) {
    if (isInside) {
        for (const auto& bolt : lightningCollisions) {
            bolt->checkCollision(hero);
        }
    }
}

void LightningGroupCollision::updateScreenPosition(const Rect& camera) {
    // Not tied to isInside: a bolt whose group has gone out of view still needs its visibility
    // worked out, or it would keep the last one.
    for (const auto& bolt : lightningCollisions) {
        bolt->updateScreenPosition(camera);
    }
}

void LightningGroupCollision::stopSprite() {
    whileInView(&LightningBolt::stopSprite);
}

void LightningGroupCollision::playSprite() {
    whileInView(&LightningBolt::playSprite);
}

void LightningGroupCollision::whileInView(void (LightningBolt::*operation)()) {
    if (isInside) {
        for (const auto& bolt : lightningCollisions) {
            ((*bolt).*operation)();
        }
    }
}

}  // namespace morvane
