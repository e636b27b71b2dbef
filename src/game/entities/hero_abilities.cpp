/*
 * Changes the slime's size, shape and hold on walls, and takes it through death and revival. The
 * size is held both as Utils::PlayerLifes and as magnitude, and code that changes one has to set
 * the other. A crush found during a contact only raises a flag; checkFatalStrain reads it in a
 * later update and performs GameOverAction, whose hook scatters the pieces, parks the ring and
 * sets dead. The slime stays that way until restoreToCheckpoint.
 */
#include "engine/assets/library.h"
#include "engine/math/random.h"
#include "engine/math/scalar.h"
#include "game/entities/hero.h"
#include "game/entities/particles/particles_manager.h"
#include "game/levels/collisions/collisions_manager.h"
#include "game/levels/level.h"
#include "game/levels/user_data.h"
#include "game/sound_system.h"
#include "game/utils.h"

namespace morvane {
namespace {

constexpr double MAGNITUDE_PER_SIZE = 0.6;
constexpr int CRUSH_WINDOW = 90;    // frames after springing back
constexpr double TEAR_STRETCH = 6;  // radii between opposite ring bodies
constexpr int STICK_DELAY = 15;     // frames after letting go
constexpr int LEVEL_WITHOUT_STICK_DELAY = 103;
constexpr Vec2 PARKING_PLACE{-100, -100};  // where the dead body waits

constexpr double DROPLETS_PER_MAGNITUDE = 10;
constexpr double DROPLET_FRICTION = 0.89;
constexpr double PIECE_FRICTION = 0.95;
constexpr double BLOB_SPEED = 8;  // px per frame

}  // namespace

void Hero::splat() {
    // The exact comparison works because size 1 is always stored as 1 itself. Flattening costs all
    // growth, so a slime of size 4 drops straight to 1.
    if (magnitude != 1) {
        shedSize();
    }
    setFlattened(true);
}

void Hero::shedSize() {
    // The droplets are counted, scaled and spread by the old magnitude, so it is lowered only
    // after the loop. At 2.2 there are 22 of them, spread over a radius of 30.8 px.
    const Vec2 mid = currentMidPosition;
    const double radius = heroRadius * magnitude;
    for (int i = 0; i < nearest(DROPLETS_PER_MAGNITUDE * magnitude); ++i) {
        ClipPtr droplet = makeClip("SlimeParticle");
        droplet->alpha = randomBetween(0.3, 1);
        droplet->setScale(magnitude - 1 + randomBetween(0, 0.5));
        const Vec2 offset = Vec2{randomBetween(-0.9, 0.9), randomBetween(-0.6, 0.6)} * radius;
        level.particlesManager->pushParticle(droplet,
                                             {.position = mid + offset,
                                              .velocity = {offset.x / 2, -randomBetween(2, 6)},
                                              .friction = DROPLET_FRICTION});
    }
    onTop();
    SoundSystem::PlaySound("decrease");
    Utils::PlayerLifes = 1;
    magnitude = 1;
    scaleSlime();
    level.heroResettedSize();
}

void Hero::unsplat() {
    // Opens the window in which splatCheck accepts a crush; checkFatalStrain closes it after 90
    // frames.
    justUnsplatted = true;
    setFlattened(false);
    rebuildSlime();
}

void Hero::splatCheck() {
    // The heart leads by up to 10 px, into any wall that the slime merely rolls against. Only when
    // the middle is buried too has it really sprung back into something.
    if (!isSplatted && justUnsplatted && GetBody(heart->position()) && GetBody(getMidPosition())) {
        // Only noted here, because death destroys joints and rebuilds the ring, which must not
        // happen in the middle of a physics step.
        makeHeroExplodeAsap = true;
    }
}

void Hero::checkFatalStrain() {
    // Stands before the test for dead, so the window also runs out while the slime is dead.
    if (justUnsplatted && ++justUnsplattedCounter > CRUSH_WINDOW) {
        justUnsplatted = false;
        justUnsplattedCounter = 0;
    }
    if (dead) {
        return;
    }
    // The limit grows with the slime: 6 * 14 = 84 px at size 1 and about 134 px at size 2, three
    // times the ring's normal diameter.
    const bool torn = std::ranges::any_of(heroSkeletonJoints, [this](const Joint* joint) {
        return distance(joint->anchorA(), joint->anchorB()) > TEAR_STRETCH * heroRadius * magnitude;
    });
    if (torn || makeHeroExplodeAsap) {
        makeHeroExplodeAsap = false;
        animationManager.performAction(AnimationManager::GameOverAction);
    }
}

void Hero::stickBody(Body& body) {
    UserData& tag = userData(body);
    const bool justLetGo = stickCounter > 0 && Utils::CurrentLevel != LEVEL_WITHOUT_STICK_DELAY;
    if (tag.isSticked || justLetGo || isSplatted) {
        return;
    }
    // Counts as landing, so a slime caught in mid-air stands and may jump again.
    animationManager.performAction(AnimationManager::GroundCollisionAction);
    IS_STICKED = true;
    // Marked now, although the joint is only made after the step, so that further contacts of the
    // same body do not ask for a second joint.
    tag.isSticked = true;
    // Contacts are reported while the world is locked.
    Utils::m_world->afterStep([this, &body] {
        PhysicsWorld& world = *Utils::m_world;
        stickyJoints.push_back(
            world.createRevoluteJoint(body, world.groundBody(), {.anchor = body.center()}));
    });
}

void Hero::removeStickJoints() {
    // Set even when nothing was stuck, so every jump, flattening or death starts the delay.
    stickCounter = STICK_DELAY;
    for (Joint* joint : stickyJoints) {
        Utils::m_world->destroyJoint(joint);
    }
    stickyJoints.clear();
    for (const Body* body : heroBodies) {
        userData(*body).isSticked = false;
    }
    IS_STICKED = false;
}

void Hero::increaseSize() {
    // At full size there is neither sound nor change.
    if (Utils::PlayerLifes >= MAX_SIZE) {
        return;
    }
    SoundSystem::PlaySound("increase");
    Utils::AddLife(1);
    // Computed from the raised count: going from 2 to 3 gives 1 + 0.6 * 2 = 2.2.
    magnitude = 1 + MAGNITUDE_PER_SIZE * (Utils::PlayerLifes - 1);
    scaleSlime();
}

void Hero::gameOverAnimation() {
    SoundSystem::PlaySound("hurt");
    // The ring has to be free of the walls before it is moved to the parking place.
    removeStickJoints();
    level.NORMAL_GRAVITY = true;
    Utils::m_world->setGravity(Level::GRAVITY);
    showFace(false);
    // Has to run before rebuildSlimeAt, since the pieces start from where the ring and eyes are
    // now.
    explosionParticle();
    setEyeFrame(EYE_MOVING);
    heroDeadAtY = currentMidPosition.y;
    rebuildSlimeAt(PARKING_PLACE);
    mouth->gameOver();
    Utils::PlayerLifes = 0;
    if (magnitude != 1) {
        magnitude = 1;
        level.heroResettedSize();
    }
    scaleSlime();
    dead = true;
    isEnlarging = false;
    // Dying after the level has been won does not cost the perfect flag.
    if (!level.LEVEL_ALREADY_WON) {
        level.PERFECT_LEVEL_FLAG = false;
    }
}

void Hero::explosionParticle() {
    ParticlesManager& particles = *level.particlesManager;
    // Makes one plain piece for each of the 16 ring bodies, then two that show an eye and start
    // from the eye bodies.
    for (int i = 0; i < numCircles + 2; ++i) {
        ClipPtr piece = makeClip("DeadSlimeParticle");
        const Body* source = nullptr;
        if (i < numCircles) {
            source = heroBodies[i];
            piece->child("eye").visible = false;
            piece->alpha = randomBetween(0.3, 1);
            piece->setScale(randomBetween(0.2, 1));
        } else {
            source = i == numCircles ? eye_2 : eye_1;
            piece->child("eye").gotoAndStop(1);
        }
        // Pieces fly outwards, faster the farther out they start: 14 px from the middle gives 7 px
        // per frame.
        particles.pushParticle(piece, {.position = source->position(),
                                       .velocity = (source->position() - currentMidPosition) / 2,
                                       .friction = PIECE_FRICTION});

        ClipPtr blob = makeClip("SlimeImpactParticle");
        blob->gotoAndStop(i % 3 == 0 ? 2 : 1);
        // Blobs start near the bottom of the box, within the middle half of its width, and leave
        // at equal speed in random directions.
        const Vec2 start{aabb.x + aabb.width * randomBetween(0.25, 0.75),
                         aabb.y + aabb.height * 0.9};
        const double angle = randomBetween(0, 2 * PI);
        particles.pushParticle(blob,
                               {.position = start,
                                .velocity = Vec2{std::sin(angle), std::cos(angle)} * BLOB_SPEED,
                                .toBack = true});
    }
    onTop();
}

void Hero::restoreToCheckpoint() {
    const Vec2 point = level.collisionsManager->restorePoint();
    magnitude = 1;
    // readInput does not stop for a dead slime, so held keys may have built up a push that would
    // carry into the new life.
    xVel = 0;
    yVel = 0;
    rebuildSlimeAt(point);
    mouth->resetMouth(point);
    // This action is the only way out of IsGameOverState.
    animationManager.performAction(AnimationManager::CheckpointRestoredAction);
    dead = false;
    showFace(true);
    // Death left the count at 0; it must be 1 again to agree with the magnitude set above.
    Utils::PlayerLifes = 1;
}

}  // namespace morvane
