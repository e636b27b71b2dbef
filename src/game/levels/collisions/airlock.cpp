/*
 * Runs two doors as one cycle around the hero's box. A hero in the approach of one end has its
 * piston raised, then its door, and that end is recorded in `entrance`. Once the hero is well
 * inside, the door shuts, and after a short wait the far end opens by the same steps.
 * `checkCollision` reads the zones and sets the request flags, `update` turns those flags into
 * motion of the physics bodies, and `updateScreenPosition` places the clips from the same lifts.
 */
#include "game/levels/collisions/airlock.h"

#include "engine/assets/library.h"
#include "game/entities/hero.h"
#include "game/levels/level.h"
#include "game/utils.h"

namespace morvane {
namespace {

constexpr BoxShape DOOR_BOX{6, 40};
constexpr double DOOR_SPEED = 8;    // px per frame
constexpr double DOOR_TRAVEL = 64;  // px

constexpr double PISTON_REST_Y = 7;
constexpr double PISTON_TRAVEL = 6;   // px, covered in one frame
constexpr double PISTON_GEARING = 8;  // px that a falling door drops for each px of its piston

// Frames that must pass before a raised piston frees its door, before the far end answers a hero
// inside, and before a hero that has turned back is believed.
constexpr int PISTON_HOLD = 5;
constexpr int FAR_END_WAIT = 5;
constexpr int RETHINK_WAIT = 10;

// From the chamber's corner. A grown hero must cover the very middle to be clear of both doors.
constexpr Rect SMALL_INNER_ZONE{16, 48, 48, 16};
constexpr Rect GROWN_INNER_ZONE{39, 48, 2, 16};
constexpr Rect CULLING_BOX{-32, -32, 128, 96};

}  // namespace

ChamberCollision::ChamberCollision(Level& level, const GenericScript& script)
    : LevelCollision(level, script) {
    auto& [left, right] = ends;
    // Both layouts must be filled before `initBody` places the doors from them. The door boxes are
    // 12 px wide, so centres at -6 and 86 put their inner faces at 0 and 80.
    left.layout = {.doorX = -6,
                   .pistonX = -10,
                   .aabbDoorEnter = {-64, 0, 48, 80},
                   .aabbDoorExit = {-96, 0, 16, 80},
                   .outerAABB = {-32, 48, 24, 16},
                   .testPoint = {-4, 56, 2, 48}};
    right.layout = {.doorX = 86,
                    .pistonX = 77,
                    .aabbDoorEnter = {96, 0, 48, 80},
                    .aabbDoorExit = {160, 0, 16, 80},
                    .outerAABB = {88, 48, 24, 16},
                    .testPoint = {82, 56, 2, 48}};

    levelCollisionSprite = addToWorld("ChamberBodySprite", position());
    for (End& end : ends) {
        end.door = addToWorld("ChamberDoorSprite");
        end.piston = addToWorld("ChamberPistonSprite");
        initBody(end);
    }
    right.door->scaleX = -1;

    // All of the world layer shows over the hero's body, so the back wall joins the stage.
    const ClipPtr backWall = makeClip("ChamberBackSprite");
    backWall->placeAt(position());
    level.levelStage->addChild(backWall);
    back = backWall;
}

void ChamberCollision::initBody(End& end) {
    end.body = createStaticBox(doorCenter(end), DOOR_BOX, DOOR_FIXTURE);
}

// The box is 80 px high, so a shut door is centred 40 px below the corner; at the full lift of 64
// the centre is at -24 and the lowest 16 px still hang into the chamber.
Vec2 ChamberCollision::doorCenter(const End& end) const {
    return position() + Vec2{end.layout.doorX, DOOR_BOX.halfHeight - end.motion.doorLift};
}

void ChamberCollision::update() {
    // Chosen anew each frame, because the hero's size may have changed.
    aabb = boxAt(Utils::PlayerLifes > 1 ? GROWN_INNER_ZONE : SMALL_INNER_ZONE);
    const bool shown = boxAt(CULLING_BOX).intersects(level.camera);
    levelCollisionSprite->visible = back->visible = shown;
    for (End& end : ends) {
        moveDoor(end);
        movePiston(end.motion);
        end.door->visible = end.piston->visible = shown;
    }
}

void ChamberCollision::moveDoor(End& end) {
    Motion& motion = end.motion;
    if (motion.isDoorOpening) {
        motion.doorLift += DOOR_SPEED;
        // Eight steps bring the lift to exactly 64, which is not past the limit, so the door
        // counts as open on the ninth.
        if (motion.doorLift > DOOR_TRAVEL) {
            motion.doorLift = DOOR_TRAVEL;
            motion.isDoorOpening = false;
            motion.isDoorOpen = true;
            motion.hadIntersectionOuter = false;
            rethinkCounter = 0;
        }
    } else if (motion.isDoorClosing) {
        motion.doorLift -= DOOR_SPEED;
        if (motion.doorLift < 0) {
            motion.doorLift = 0;
            motion.isDoorClosing = false;
            motion.isDoorOpen = false;
            motion.isPistonUp = false;
        }
        motion.pistonLift = motion.doorLift / PISTON_GEARING;
    } else {
        return;
    }
    end.body->setPosition(doorCenter(end));
}

void ChamberCollision::movePiston(Motion& motion) {
    if (!motion.isPistonOpening) {
        return;
    }
    motion.pistonLift = PISTON_TRAVEL;
    int& framesHeld = counter2;
    // The piston jumps to its top in the first frame and is counted from there, so the hold ends
    // on the sixth.
    if (++framesHeld > PISTON_HOLD) {
        framesHeld = 0;
        motion.isPistonOpening = false;
        motion.isPistonUp = true;
    }
}

void ChamberCollision::checkCollision(Hero& /*hero*/) {
    auto& [left, right] = ends;
    serveAsEntrance(left, right);
    serveAsExit(right, left);
    serveAsEntrance(right, left);
    serveAsExit(left, right);
}

void ChamberCollision::serveAsEntrance(End& end, const End& other) {
    const Layout& zones = end.layout;
    int& framesInside = counter1;
    if (!end.motion.isDoorOpen) {
        // A hero who also touches the exit strip opens nothing. The entrance is recorded only once
        // the piston is up, when the door itself starts.
        if (heroTouches(zones.aabbDoorEnter) && !heroTouches(zones.aabbDoorExit) &&
            askToOpen(end, other)) {
            entrance = &end;
        }
    } else if (entrance == &end && isHeroInside() && !heroTouches(zones.testPoint)) {
        end.motion.isDoorClosing = true;
        // Repeated in each frame that the hero is inside until the door is shut, so the far end's
        // wait can't run out while this door is still falling.
        framesInside = 0;
    }
}

void ChamberCollision::serveAsExit(End& end, const End& other) {
    const Layout& zones = end.layout;
    int& framesInside = counter1;
    Motion& motion = end.motion;
    if (!motion.isDoorOpen) {
        // A raised piston keeps the request alive, so the far door goes on opening even if the
        // hero steps out of the inner zone.
        const bool wanted =
            (isHeroInside() && !heroTouches(other.layout.aabbDoorEnter)) || motion.isPistonUp;
        if (entrance == &other && wanted && ++framesInside > FAR_END_WAIT) {
            askToOpen(end, other);
        }
        return;
    }

    if (heroTouches(zones.aabbDoorExit) && !heroTouches(zones.testPoint)) {
        motion.isDoorClosing = true;
    } else if (heroTouches(zones.outerAABB)) {
        motion.hadIntersectionOuter = true;
        rethinkCounter = 0;
    }

    // The hero has met the doorway and come back in. On the eleventh such frame this end becomes
    // the entrance, so that `serveAsEntrance` can shut it and the other end can open.
    const bool turnedBack = motion.hadIntersectionOuter && aabb.intersects(level.hero->aabb) &&
                            !heroTouches(zones.aabbDoorEnter) && !heroTouches(zones.outerAABB);
    if (turnedBack && ++rethinkCounter > RETHINK_WAIT) {
        entrance = &end;
    }
}

// Works by being asked again each frame: early calls raise the piston, and a later one, finding it
// up, starts the door. A hero under the other door holds the piston back, since that door can't
// shut yet.
bool ChamberCollision::askToOpen(End& end, const End& other) {
    if (end.motion.isPistonUp) {
        end.motion.isDoorOpening = true;
    } else if (!heroTouches(other.layout.testPoint)) {
        end.motion.isPistonOpening = true;
    }
    return end.motion.isPistonUp;
}

bool ChamberCollision::heroTouches(const Rect& zone) const {
    return boxAt(zone).intersects(level.hero->aabb);
}

bool ChamberCollision::isHeroInside() const {
    return aabb.intersects(level.hero->aabb) && !heroTouches(ends[0].layout.outerAABB) &&
           !heroTouches(ends[1].layout.outerAABB);
}

void ChamberCollision::updateScreenPosition(const Rect& /*camera*/) {
    for (const End& end : ends) {
        end.door->setPosition(doorCenter(end));
        end.piston->setPosition(position() +
                                Vec2{end.layout.pistonX, PISTON_REST_Y - end.motion.pistonLift});
    }
    // Both doors, then both pistons, then the front over all of them.
    for (const End& end : ends) {
        end.door->bringToFront();
    }
    for (const End& end : ends) {
        end.piston->bringToFront();
    }
    levelCollisionSprite->bringToFront();
}

void ChamberCollision::reset() {
    // The bodies are moved here because `moveDoor` leaves a resting door alone.
    for (End& end : ends) {
        end.motion = {};
        end.body->setPosition(doorCenter(end));
    }
    entrance = nullptr;
    counter1 = counter2 = rethinkCounter = 0;
}

}  // namespace morvane
