/*
 * Plays the scene in which the hero evolves, as a chain of phases: idle until the hero passes
 * START_X, a short wait, quickening pulses, then a gape and some hops. `counter1` counts the
 * frames of the current phase or pulse, so it is set back to 0 at each change. start() blocks the
 * hero and sets Utils::IsEvent, and finish() undoes both before `destroy` lets EventsManager drop
 * the event.
 */
#include "game/levels/events/evolution_event.h"

#include "engine/assets/library.h"
#include "engine/display/bitmap.h"
#include "engine/math/random.h"
#include "engine/math/scalar.h"
#include "game/entities/hero.h"
#include "game/entities/particles/particles_manager.h"
#include "game/interfaces/hud.h"
#include "game/levels/collisions/collisions_manager.h"
#include "game/levels/collisions/tutorial.h"
#include "game/levels/level.h"
#include "game/sound_system.h"
#include "game/utils.h"

namespace morvane {
namespace {

constexpr double START_X = 2008;
// With the half sizes below, the wall spans x = 2048 to 2112 and y = 48 to 160, so the scene
// starts 40 px short of it.
constexpr Vec2 WALL_CENTER{2080, 104};
constexpr BoxShape WALL{32, 56};

// In frames.
constexpr int SETTLE_TIME = 31;
constexpr int FIRST_PULSE = 35;
constexpr int PULSE_QUICKENING = 5;
constexpr int QUICKEST_PULSE = 5;
constexpr int FLATTEN_FRAME = 5;  // of each pulse
constexpr int GAPE_FRAME = 30;
constexpr int HOP_FRAMES[] = {62, 63, 78, 79, 80};
constexpr int EVOLVE_TIME = 90;
constexpr double LONGEST_BUBBLE_WAIT = 5;

constexpr int QUICK_PULSES = 8;
constexpr double BUBBLE_CHANCE = 0.2;
constexpr double SLOWEST_BUBBLE = 1;  // px per frame
constexpr double FASTEST_BUBBLE = 2.5;
constexpr double OUTLINE_MARGIN = 5;  // px around the hero's box

// Frames of a sign's text.
constexpr int SIGN_BEFORE = 5;
constexpr int SIGN_AFTER = 6;

}  // namespace

EvolutionEvent::EvolutionEvent(Level& level, const GenericScript& /*script*/)
    : LevelEvent(level), counter2(FIRST_PULSE), body(createStaticBox(WALL_CENTER, WALL)) {
    userData(*body).isParticlesGround = true;
}

void EvolutionEvent::update() {
    switch (phase) {
        case Phase::IDLE:
            if (level.hero->getMidPosition().x > START_X) {
                start();
            }
            break;
        case Phase::STARTED:
            if (++counter1 > SETTLE_TIME) {
                counter1 = 0;
                phase = Phase::IS_WAITING;
                // The first pulse begins in this same update, with `counter1` going from 0 to 1.
                digest();
            }
            break;
        case Phase::IS_WAITING:
            digest();
            break;
        case Phase::IS_EVOLVING:
            evolve();
            break;
    }
}

void EvolutionEvent::start() {
    phase = Phase::STARTED;
    Utils::IsEvent = true;
    level.hero->animationManager.performAction(AnimationManager::BlockAction);
    level.hud->startCutScene();
}

// One frame of a pulse: the hero is flattened from the fifth frame on and released by endPulse()
// on the last. A pulse of 5 frames does both in one update.
void EvolutionEvent::digest() {
    const int pulseFrame = ++counter1;
    const int pulseLength = counter2;
    if (pulseFrame >= FLATTEN_FRAME) {
        level.hero->splat();
        if (pulseFrame >= pulseLength) {
            endPulse();
        }
    }
    if (randomUnit() < BUBBLE_CHANCE) {
        pushBubble();
    }
}

void EvolutionEvent::endPulse() {
    int& pulseLength = counter2;
    int& quickPulses = counter3;
    // Pulses last 35, 30, 25, 20, 15 and 10 frames, and then stay at 5.
    pulseLength = std::max(pulseLength - PULSE_QUICKENING, QUICKEST_PULSE);
    // The count is already 1 when the pulse of 10 ends, so it passes 8 after eight pulses of 5.
    // The digesting thus takes 135 + 40 = 175 frames.
    if (pulseLength == QUICKEST_PULSE && ++quickPulses > QUICK_PULSES) {
        phase = Phase::IS_EVOLVING;
        // Taken before unsplat(), so the copy is made while the hero is still flattened.
        pushOutline();
    }
    level.hero->unsplat();
    SoundSystem::PlaySound("digest");
    counter1 = 0;
}

void EvolutionEvent::evolve() {
    // This comparison alone advances the counter, once per update; the branches below only read
    // it.
    if (++counter1 == GAPE_FRAME) {
        level.hero->openMouthAnimation();
    } else if (std::ranges::count(HOP_FRAMES, counter1) > 0) {
        level.hero->jumpImpulse();
    } else if (counter1 >= EVOLVE_TIME) {
        finish();
    }
}

void EvolutionEvent::finish() {
    level.hud->endCutScene();
    level.hero->animationManager.performAction(AnimationManager::UnblockAction);
    // Sign n shows frame n + 1, so this looks for sign 4 and moves it on to the next message.
    // Utils::MOUTH_ON is set only if such a sign is found.
    for (const auto* sign : level.collisionsManager->all<TutorialCollision>()) {
        if (sign->textHandler().currentFrame() == SIGN_BEFORE) {
            sign->textHandler().gotoAndStop(SIGN_AFTER);
            Utils::MOUTH_ON = true;
        }
    }
    Utils::IsEvent = false;
    destroy = true;
    level.hero->mouth->animationManager.performAction(AnimationManager::ExistAction);
}

// Bubbles start at a random spot in the lower half of the hero's box and rise, as negative y is
// up.
void EvolutionEvent::pushBubble() {
    const Rect& box = level.hero->aabb;
    const ClipPtr bubble = makeClip("EvolutionParticleSprite");
    bubble->gotoAndStop(randomUnit() < 0.5 ? 1 : 2);
    level.particlesManager->pushParticle(
        bubble, {.position = {randomBetween(box.x, box.right()),
                              randomBetween(box.center().y, box.bottom())},
                 .velocity = {0, -randomBetween(SLOWEST_BUBBLE, FASTEST_BUBBLE)},
                 .foo2 = randomBetween(0, LONGEST_BUBBLE_WAIT)});
}

void EvolutionEvent::pushOutline() {
    // Sized by the box, not by the hero's clip: free slime drops are drawn on that clip too.
    const Rect area = level.hero->aabb.grown(OUTLINE_MARGIN);
    // The hero's clip is drawn in screen coordinates. With the area at (2005, 95) and the camera
    // at (1850, 0) this is (155, 95), and the opposite shift brings that point to the bitmap's
    // corner.
    const Vec2 onScreen = area.topLeft() - level.camera.topLeft();
    const auto pixels = std::make_shared<BitmapData>(whole(area.width), whole(area.height), true);
    pixels->draw(*level.hero->entitySprite, Matrix::translation(-onScreen.x, -onScreen.y));
    pixels->surface();  // a deferred draw would copy the hero of some later frame

    const auto bitmap = std::make_shared<Bitmap>(pixels);
    // Centres the picture on the clip's origin, to match the particle's position at the centre of
    // the area.
    bitmap->placeAt(-area.width / 2, -area.height / 2);
    const ClipPtr copy = makeClip("HeroParticleSprite");
    copy->addChild(bitmap);
    level.particlesManager->pushParticle(
        copy, {.position = area.center(), .velocity = {}, .friction = 0});
    SoundSystem::PlaySound("checkpoint");
}

}  // namespace morvane
