/*
 * Keeps a crow perched until the hero is low enough, then moves it by a fixed velocity in each
 * update. takeOff() runs once, as `flying` is not cleared again; until then the velocity is zero
 * and the crow stays put.
 */
#include "game/levels/decorations/crow_decoration.h"

#include "engine/math/random.h"
#include "game/entities/hero.h"
#include "game/levels/level.h"

namespace morvane {
namespace {

constexpr double ALARM_Y = -128;     // of the hero
constexpr double ALARM_JITTER = 32;  // px, so that they do not all start at once
constexpr double PARTING_X = 160;    // on the screen: they flee to either side of it
constexpr Vec2 FLIGHT_LEFT{-2, -8};  // px per frame
constexpr Vec2 FLIGHT_RIGHT{4, -8};
constexpr int PERCHED_FRAME = 1;
constexpr int FLYING_FRAME = 2;

}  // namespace

CrowDecoration::CrowDecoration(Level& level, const GenericScript& script)
    : LevelDecoration(level, script) {
    levelDecorationSprite = addToWorld("CrowSprite", position());
    levelDecorationSprite->scaleX = script.width > 0.5 ? -1 : 1;
    levelDecorationSprite->gotoAndStop(PERCHED_FRAME);
}

void CrowDecoration::update() {
    // The jitter is drawn anew in each update, so the alarm lies between y = -160 and -96: above
    // that band no crow starts, and below it each one does.
    if (!flying &&
        level.hero->getMidPosition().y > ALARM_Y + randomBetween(-ALARM_JITTER, ALARM_JITTER)) {
        takeOff();
    }
    xPos += xVel;
    yPos += yVel;
}

void CrowDecoration::takeOff() {
    // With the camera's left edge at 1000, a crow at 1161 flees right and one at 1160 flees left.
    const bool toRight = xPos > level.camera.x + PARTING_X;
    const Vec2 flight = toRight ? FLIGHT_RIGHT : FLIGHT_LEFT;
    flying = true;
    xVel = flight.x;
    yVel = flight.y;
    levelDecorationSprite->scaleX = toRight ? -1 : 1;
    levelDecorationSprite->gotoAndStop(FLYING_FRAME);
}

void CrowDecoration::updateScreenPosition(const Rect& /*camera*/) {
    levelDecorationSprite->placeAt(position());
}

// gotoAndStop() already holds the outer clip on its frame, so it is the inner clip that is
// stopped.
void CrowDecoration::stopSprite() {
    levelDecorationSprite->child("gfxHandle").stop();
}

void CrowDecoration::playSprite() {
    levelDecorationSprite->child("gfxHandle").play();
}

}  // namespace morvane
