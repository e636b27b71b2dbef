/*
 * Casts one ray per laser in update and draws it in updateScreenPosition. A mount first settles
 * its angle or position, then fire casts from the physics body and stores the ends and the free
 * fraction, which burn and drawBeam read until the next cast. Turrets differ by a half turn and
 * rails by a Kind record, so each pair shares its motion code. Thin beams share one canvas that
 * clearCanvas wipes for all of them; thick ones go to the level's effects layer.
 */
#include "game/levels/collisions/lasers.h"

#include <array>

#include "engine/assets/library.h"
#include "engine/math/random.h"
#include "engine/math/scalar.h"
#include "game/entities/hero.h"
#include "game/entities/particles/particles_manager.h"
#include "game/levels/level.h"
#include "game/utils.h"

namespace morvane {

// What separates the two rail directions. RailLaser keeps a reference to its record, so a Kind has
// to outlive the laser, as the two constants below do.
struct RailLaser::Kind {
    /// By variant.
    std::array<std::string_view, 2> symbols;
    std::array<std::string_view, 2> wheels;
    Beam beam;
    bool burns;
    /// Toward the rail's far end.
    Vec2 along;
    /// The beam of variant 0.
    Vec2 across;
    double overrun;  // px by which the emitter may pass the far end
};

namespace {

constexpr Color BEAM_COLOR = 0xF04F5E;
constexpr double THICK_BEAM = 4;  // px
constexpr double THIN_BEAM = 2;
constexpr double MUZZLE = 18.1;  // px from the body's centre
constexpr double FLARE_SCALE = 1.5;
constexpr double BURN_CHANCE = 0.4;  // each frame

constexpr double TURRET_REACH = 150.1;  // px
constexpr double TURRET_PIVOT = 4;      // px off the ceiling or floor
constexpr Vec2 TURRET_BAR{16, 2};       // half extents, px
constexpr int SWEEP_FROM = 45;          // degrees
constexpr int SWEEP_TO = 135;
constexpr int SWEEP_STEP = 2;
constexpr int SWEEP_HOLD = 16;  // the hold ends in the frame that counts past this
constexpr int GEAR_RATIO = 8;
constexpr double TURRET_VIEW_MARGIN = 48;  // px around the beam's ends

constexpr double EMITTER_REACH = 240.1;  // px
constexpr double RAIL_SPEED = 1;         // px per frame
constexpr int RAIL_HOLD = 30;            // as SWEEP_HOLD
constexpr double WHEEL_STEP = 10;        // degrees per frame

constexpr RailLaser::Kind VERTICAL_RAIL{
    .symbols = {"LaserVerticalLeftSprite", "LaserVerticalRightSprite"},
    .wheels = {"topWheel", "bottomWheel"},
    .beam = Laser::Beam::Thick,
    .burns = true,
    .along = {0, 1},
    .across = {1, 0},
    .overrun = 0,
};

constexpr RailLaser::Kind HORIZONTAL_RAIL{
    .symbols = {"LaserHorizontalTopSprite", "LaserHorizontalBottomSprite"},
    .wheels = {"leftWheel", "rightWheel"},
    .beam = Laser::Beam::Thin,
    .burns = false,
    .along = {1, 0},
    .across = {0, 1},
    .overrun = 1,
};

// Any rotation but 0 counts as 1, so the result fits the two-element symbols array.
int variantOf(double rotation) {
    return rotation == 0 ? 0 : 1;
}

double dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}

// The container must be alive here. clearCanvas checks that first, and a laser's constructor has
// made one before its drawBeam can run.
Graphics& canvas() {
    return Laser::laserSpriteContainer.lock()->child("container").graphics;
}

}  // namespace

Laser::Laser(Level& level, const GenericScript& script, const Look& look)
    : LevelCollision(level, script), beam(look.beam) {
    // Also true when the world layer has dropped an earlier container, so a new one is made then.
    if (laserSpriteContainer.expired()) {
        laserSpriteContainer = addToWorld("LaserSpriteContainer");
    }
    if (look.burns) {
        laserParticleSprite = addToWorld("LaserParticleSprite", position());
    }
    levelCollisionSprite = addToWorld(look.symbol, position());
}

void Laser::clearCanvas() {
    if (!laserSpriteContainer.expired()) {
        canvas().clear();
    }
}

// Needs the body's pose to be final for the frame, since toWorld applies it. The ray starts MUZZLE
// px out, beyond the 16 px half length of a turret's bar. A turret's reach of 150.1 thus leaves
// 132 px to cast, and a hit at fraction 0.5 ends the beam 66 px from the muzzle.
void Laser::fire(Vec2 direction, double reach) {
    p1 = body->toWorld(direction * MUZZLE);
    p2 = body->toWorld(direction * reach);
    const auto hit = Utils::m_world->rayCast(p1, p2);
    lambda = hit ? hit->fraction : 1;
    if (hit && userData(*hit->body).isHeroBody) {
        killHero(*level.hero);
    }
}

void Laser::burn() {
    if (!laserParticleSprite) {
        return;
    }
    const Vec2 end = beamEnd();
    if (randomUnit() > 1 - BURN_CHANCE) {
        const ClipPtr wisp = makeClip("BurnParticleSprite");
        // Opacity in quarter steps: a draw of 0.6 gives 2.4, cut to 2, then 3 * 0.25 = 0.75.
        wisp->alpha = (whole(randomUnit() * 4) + 1) * 0.25;
        wisp->setScale(randomBetween(0.8, 1.2));
        const Vec2 place = end + Vec2{randomBetween(-2, 2), randomBetween(-1, 1)};
        const double extraRise = randomUnit() * 0.2;
        const double swayPhase = randomUnit() * PI;
        level.particlesManager->pushParticle(wisp, {.position = place,
                                                    .friction = 0.8,
                                                    .toBack = true,
                                                    .foo = extraRise,
                                                    .foo2 = swayPhase});
    }
    laserParticleSprite->setScale(FLARE_SCALE);
    laserParticleSprite->setPosition(end);
    laserParticleSprite->visible = !laserParticleSprite->visible;
}

bool Laser::hasEndIn(const Rect& camera) const {
    return camera.contains(beamStart()) || camera.contains(beamEnd());
}

// Thick beams go into the effects layer, which is in screen pixels.
void Laser::drawBeam(const Rect& camera) const {
    const bool thick = beam == Beam::Thick;
    Graphics& pen = thick ? level.effectsLayer->graphics : canvas();
    // Thin beams stay in world pixels, thick ones lose the camera's corner: x 500 with the camera
    // at 400 is drawn at 100. Nothing is cleared here, since the pen may hold other lasers'
    // strokes.
    const Vec2 origin = thick ? camera.topLeft() : Vec2{};
    pen.lineStyle(thick ? THICK_BEAM : THIN_BEAM, BEAM_COLOR);
    pen.moveTo(beamStart() - origin);
    pen.lineTo(beamEnd() - origin);
}

LaserTurret::LaserTurret(Level& level, const GenericScript& script, const Look& look, int down)
    : Laser(level, script, look), halfTurn(down > 0 ? 0 : 180), currentAngle(SWEEP_FROM) {
    width = TURRET_BAR.x;
    height = TURRET_BAR.y;
    body = createStaticBox({xPos, yPos + down * TURRET_PIVOT},
                           {.halfWidth = width, .halfHeight = height, .angle = rotation});
}

// The sweep comes first, then the body's angle, then the cast that depends on it. At currentAngle
// 90 a ceiling turret fires straight down; a floor turret's body turns to 270 and its cannon to
// -90, which is the same direction, up.
void LaserTurret::update() {
    sweep();
    body->setAngle(toRadians(currentAngle + halfTurn));
    levelCollisionSprite->child("gfxHandle").rotation = currentAngle * GEAR_RATIO;
    levelCollisionSprite->child("cannon").rotation = currentAngle - halfTurn;
    fire({1, 0}, TURRET_REACH);
}

void LaserTurret::sweep() {
    if (pauseTime) {
        pauseTime = ++pauseCounter <= SWEEP_HOLD;
        return;
    }
    currentAngle += clockwiseRotation ? SWEEP_STEP : -SWEEP_STEP;
    // From 45 the sweep lands on 135 exactly and turns only on the next step, when 137 is clamped
    // back. With 17 held frames after that, the beam stands at 135 for 19 frames before it moves
    // to 133.
    if (currentAngle < SWEEP_FROM || currentAngle > SWEEP_TO) {
        currentAngle = std::clamp(currentAngle, SWEEP_FROM, SWEEP_TO);
        clockwiseRotation = !clockwiseRotation;
        pauseTime = true;
        pauseCounter = 0;
    }
}

LaserCollision::LaserCollision(Level& level, const GenericScript& script)
    : LaserTurret(level, script, {"LaserSprite", Beam::Thick}, 1) {}

void LaserCollision::updateScreenPosition(const Rect& camera) {
    // The flag is still that of the previous call, so burning stops and resumes one frame after
    // the view changes.
    if (!outside_camera) {
        burn();
    }
    const auto nearCamera = [&](Vec2 end) {
        return camera.intersects(Rect::around(end, TURRET_VIEW_MARGIN, TURRET_VIEW_MARGIN));
    };
    outside_camera = !nearCamera(beamStart()) && !nearCamera(beamEnd());
    levelCollisionSprite->visible = !outside_camera;
    if (!outside_camera) {
        drawBeam(camera);
    }
}

LaserBottomCollision::LaserBottomCollision(Level& level, const GenericScript& script)
    : LaserTurret(level, script, {"LaserSpriteBottom", Beam::Thin}, -1) {}

void LaserBottomCollision::updateScreenPosition(const Rect& camera) {
    burn();
    if (hasEndIn(camera)) {
        drawBeam(camera);
    }
}

RailLaser::RailLaser(Level& level, const GenericScript& script, const Kind& kind)
    : Laser(level, script, {kind.symbols[variantOf(script.rotation)], kind.beam, kind.burns}),
      kind(kind) {
    // Width and height are half extents for this kind; Rect::around and the stops in ride take
    // them the same way.
    body = createStaticBox(position(), {width, height});
    fetchLaserArea();
}

// An emitter that touches no rail is left with the stage's last one.
void RailLaser::fetchLaserArea() {
    aabb = Rect::around(position(), width, height);
    for (Clip* marker : level.markers->find("VerticalLaserArea")) {
        laserArea = markerBox(*marker);
        if (aabb.intersects(laserArea)) {
            marker->visible = false;
            return;
        }
    }
}

void RailLaser::update() {
    if (pauseTime) {
        pauseTime = ++pauseCounter <= RAIL_HOLD;
    } else {
        ride();
    }
    firstRun = false;
    fire(variantOf(rotation) == 0 ? kind.across : -kind.across, EMITTER_REACH);
}

// The position is kept here and not read back from the body, whose rounding would move the stops.
void RailLaser::ride() {
    const int direction = goingDown ? 1 : -1;
    for (const std::string_view wheel : kind.wheels) {
        double& turn = levelCollisionSprite->child(wheel).rotation;
        turn = std::fmod(turn + direction * WHEEL_STEP, 360);
    }

    const double halfExtent = dot({width, height}, kind.along);
    // The rail's ends, pulled in by the half extent so that the box turns at the edge. For a rail
    // from 100 to 400 and a half extent of 16 the centre turns at 384 and 116, or at 385 on the
    // far end of a horizontal rail, whose overrun is 1.
    const double stop = goingDown ? dot({laserArea.right(), laserArea.bottom()}, kind.along) -
                                        halfExtent + kind.overrun
                                  : dot(laserArea.topLeft(), kind.along) + halfExtent;
    double& centre = kind.along.x != 0 ? xPos : yPos;
    centre += direction * RAIL_SPEED;
    if (goingDown ? centre > stop : centre < stop) {
        centre = stop;
        goingDown = !goingDown;
        // An emitter placed at its far stop turns round in its first update without holding: from
        // 384 it steps to 385, is set back to 384 and leaves on the next frame.
        pauseTime = !firstRun;
        pauseCounter = 0;
    }
    aabb = Rect::around(position(), width, height);
    body->setPosition(position());
}

void RailLaser::updateScreenPosition(const Rect& camera) {
    levelCollisionSprite->placeAt(position());
    burn();
    if (hasEndIn(camera)) {
        drawBeam(camera);
    }
}

VerticalLaserCollision::VerticalLaserCollision(Level& level, const GenericScript& script)
    : RailLaser(level, script, VERTICAL_RAIL) {}

HorizontalLaserCollision::HorizontalLaserCollision(Level& level, const GenericScript& script)
    : RailLaser(level, script, HORIZONTAL_RAIL) {}

}  // namespace morvane
