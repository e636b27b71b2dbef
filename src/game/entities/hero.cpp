/*
 * Turns ground contact, velocity and keys into state changes, and the resulting push into impulses
 * on the ring. Each update first settles whether the slime dies of strain, then caches its middle,
 * and the probes, the velocity watch and the keys send actions to the state machine. The entry
 * hooks pick the eye frame, flatten the slime or start a jump by setting yVel, which decays from
 * frame to frame while pushRing applies it. The mouth is updated last, once the ring, eyes and box
 * have been dealt with.
 */
#include "game/entities/hero.h"

#include "game/levels/collisions/collisions_manager.h"
#include "game/levels/level.h"
#include "game/sound_system.h"
#include "game/utils.h"

namespace morvane {
namespace {

using enum AnimationManager::State;
using enum AnimationManager::Action;

// A jump starts only from standing or walking, so a slime in the air must first report ground.
// IsSplattedState has no rule for ground or its absence, so a flattened slime stays flat when it
// slides off an edge. IsBlockedState has no rule for GameOverAction and is left only through
// UnblockAction.
constexpr AnimationManager::Rule RULES[] = {
    {IsStandingState, WalkKeyAction, IsWalkingState},
    {IsStandingState, JumpKeyAction, IsJumpingState},
    {IsStandingState, NoGroundAction, IsFallingState},
    {IsStandingState, DownKeyPressedAction, IsSplattedState},
    {IsStandingState, GameOverAction, IsGameOverState},
    {IsStandingState, BlockAction, IsBlockedState},
    {IsWalkingState, ZeroXVelAction, IsStandingState},
    {IsWalkingState, JumpKeyAction, IsJumpingState},
    {IsWalkingState, NoGroundAction, IsFallingState},
    {IsWalkingState, DownKeyPressedAction, IsSplattedState},
    {IsWalkingState, GameOverAction, IsGameOverState},
    {IsWalkingState, BlockAction, IsBlockedState},
    {IsJumpingState, PositiveYVelAction, IsFallingState},
    {IsJumpingState, GroundCollisionAction, IsStandingState},
    {IsJumpingState, GameOverAction, IsGameOverState},
    {IsJumpingState, BlockAction, IsBlockedState},
    {IsFallingState, GroundCollisionAction, IsStandingState},
    {IsFallingState, DownKeyPressedAction, IsSplattedState},
    {IsFallingState, GameOverAction, IsGameOverState},
    {IsFallingState, BlockAction, IsBlockedState},
    {IsSplattedState, DownKeyReleasedAction, IsStandingState},
    {IsSplattedState, GameOverAction, IsGameOverState},
    {IsSplattedState, BlockAction, IsBlockedState},
    {IsGameOverState, CheckpointRestoredAction, IsStandingState},
    {IsBlockedState, UnblockAction, IsStandingState},
};

// From the centre, in px at size 1.
constexpr Vec2 GROUND_PROBES[] = {{0, 20}, {-8, 24}, {8, 24}};
constexpr double STILL_SPEED = 0.2 / PIXELS_PER_METRE;  // m/s

// What is left of the push after a frame.
constexpr double WALK_DECAY = 0.8;
constexpr double JUMP_DECAY_HELD = 0.7;
constexpr double JUMP_DECAY_RELEASED = 0.4;

constexpr double RING_DRAG = 0.8;   // what is left of a ring body's x speed after a frame
constexpr double ROLL_CAP = 4;      // m/s
constexpr double SLIDE_CAP = 5;     // m/s, flattened
constexpr double SLIDE_GAIN = 0.1;  // m/s per frame
constexpr double SLIDE_DECAY = 0.7;

constexpr double JUMP_PUSH[] = {4, 24, 84, 144};  // by size
constexpr double SMALL_STROKE = 1.2;              // share of a jump that a swim stroke gives
constexpr double GROWN_STROKE = 0.25;

constexpr double EYE_SPEED = 4;     // m/s
constexpr double EYE_WEIGHT = 0.4;  // m/s per frame, on top of gravity
constexpr double HEART_LEAD = 2;    // px for each unit of push

}  // namespace

Hero::Hero(Level& level, double x, double y) : Entity(level), initXPos(x), initYPos(y) {
    buildBody({x, y});
    buildSprites();
    animationManager.setRules(RULES);
    // The slime begins in IsStandingState without a transition, so the entry hook is called by
    // hand, after buildSprites because it sets the eyes' frame.
    Hero::standingAnimation();
    mouth = std::make_unique<Mouth>(level);
}

void Hero::deleteHero() {
    for (ClipPtr* clip : {&entitySprite, &eye1, &eye2, &glasses}) {
        (*clip)->removeFromParent();
        clip->reset();
    }
    animationManager.destroy();
    mouth->deleteMouth();
    mouth.reset();
}

void Hero::update() {
    stickCounter = std::max(stickCounter - 1, 0);
    echoLeftEye();
    checkFatalStrain();
    // Taken after checkFatalStrain, whose death sequence moves the ring elsewhere, and before the
    // probes and the heart, which are placed relative to it.
    currentMidPosition = getMidPosition();
    probeGround();
    watchVelocity();
    readInput();
    pushRing();
    moveEyes();
    updateAABB();
    mouth->update();
}

double Hero::down() const {
    return level.NORMAL_GRAVITY ? 1 : -1;
}

// The probes grow with the slime and turn over with gravity: the middle one reaches 20 px below
// the centre at size 1, and 20 * 1.6 = 32 px at size 2.
void Hero::probeGround() {
    const bool grounded = std::ranges::any_of(GROUND_PROBES, [this](Vec2 probe) {
        return GetBody(currentMidPosition + Vec2{probe.x, probe.y * down()} * magnitude) != nullptr;
    });
    // A slime stuck to a wall may have nothing under it. Not reporting that keeps it standing, and
    // so able to jump off.
    if (grounded) {
        animationManager.performAction(GroundCollisionAction);
    } else if (!IS_STICKED) {
        animationManager.performAction(NoGroundAction);
    }
}

void Hero::watchVelocity() {
    const Vec2 velocity = getMediumLinearVelocity();
    // Negative y is upwards, so a change from below 0 to 0 or more marks the top of a jump.
    if (lastMediumYLinearVelocity < 0 && velocity.y >= 0) {
        animationManager.performAction(PositiveYVelAction);
    }
    lastMediumYLinearVelocity = velocity.y;
    if (std::abs(velocity.x) < STILL_SPEED) {
        animationManager.performAction(ZeroXVelAction);
    }
}

void Hero::readInput() {
    // The push fades before the blocked test, so what was left of it still dies away while input
    // is shut off. With a direction key held, x settles at 5, where the loss of a fifth equals the
    // 1 added.
    xVel *= WALK_DECAY;
    // Holding up lengthens the jump: a push of 4 adds up to about 9.3 over its decay with the key
    // held, but only about 2.7 with it released.
    yVel *= level.upPressed ? JUMP_DECAY_HELD : JUMP_DECAY_RELEASED;
    if (currentState == IsBlockedState) {
        return;
    }
    if (level.leftPressed) {
        animationManager.performAction(WalkKeyAction);
        xVel -= 1;
    }
    if (level.rightPressed) {
        xVel += 1;
        animationManager.performAction(WalkKeyAction);
    }
}

void Hero::pushRing() {
    // While flat, the cap climbs from 4 to 5 m/s in about ten frames. Once round again it falls
    // back in a single frame, since 5 * 0.7 = 3.5 is raised to the lower bound of 4.
    maxXVel = isSplatted ? maxXVel + SLIDE_GAIN : maxXVel * SLIDE_DECAY;
    maxXVel = std::clamp(maxXVel, ROLL_CAP, SLIDE_CAP);
    for (Body* body : heroBodies) {
        body->applyImpulse(Vec2{xVel, yVel} / PIXELS_PER_METRE);
        const Vec2 velocity = body->velocity();
        body->setVelocity({std::clamp(velocity.x * RING_DRAG, -maxXVel, maxXVel),
                           std::clamp(velocity.y, -maxYVel, maxYVel)});
    }
}

void Hero::moveEyes() {
    for (Body* eye : {eye_1, eye_2}) {
        const Vec2 velocity = eye->velocity();
        // The weight is added after the clamp, so a falling eye can be given 4.4 m/s.
        eye->setVelocity({std::clamp(velocity.x, -EYE_SPEED, EYE_SPEED),
                          std::clamp(velocity.y, -EYE_SPEED, EYE_SPEED) + EYE_WEIGHT * down()});
        eye->wake();
    }
    // The heart runs ahead in the direction of the push, and the eyes hanging from it follow.
    heart->setPosition(currentMidPosition + Vec2{HEART_LEAD * xVel, 0});
    if (isSplatted) {
        return;
    }

    // With both eyes on one side of the heart, the upper one is thrown over to the other.
    const Vec2 first = eye_1->position() - heart->position();
    const Vec2 second = eye_2->position() - heart->position();
    Body* upper = first.y < second.y ? eye_1 : eye_2;
    if (first.x < 0 && second.x < 0) {
        upper->setVelocity({EYE_SPEED, -EYE_SPEED});
    } else if (first.x > 0 && second.x > 0) {
        upper->setVelocity({-EYE_SPEED, -EYE_SPEED});
    }
}

void Hero::jumpImpulse() {
    SoundSystem::PlaySound("jump");
    const int size = Utils::PlayerLifes;
    // Carries direction as well as strength: it is -1 under reversed gravity, which makes the push
    // point down the screen.
    double strength = down();
    if (IN_WATER) {
        // At size 1 a stroke pushes 4 * 1.2 = 4.8, more than a jump on land; at size 3 it is 84 *
        // 0.25 = 21.
        strength *= size == 1 ? SMALL_STROKE : GROWN_STROKE;
    }
    // A dead slime has size 0, which counts as the largest.
    yVel = -JUMP_PUSH[size >= 1 && size <= MAX_SIZE ? size - 1 : MAX_SIZE - 1] * strength;
    // Clearing the vertical speed keeps a fall from eating up the jump; the sideways speed is
    // kept.
    if (!Utils::IsEvent) {
        for (Body* body : heroBodies) {
            body->setVelocity({body->velocity().x, 0});
        }
    }
}

void Hero::spaceAction() {
    if (currentState != IsGameOverState && currentState != IsBlockedState) {
        mouth->openMouth();
    }
}

void Hero::openMouthAnimation() {
    mouth->openMouthAnimation();
}

void Hero::standingAnimation() {
    setEyeFrame(EYE_IDLE);
    // Overwrites the remembered frames, so the right eye does not replay those from an earlier
    // rest.
    eye1FrameBuffer.fill(1);
    // Releasing the down key leads to this state, so this is where a flat slime springs back.
    if (isSplatted) {
        unsplat();
    }
}

void Hero::walkingAnimation() {
    setEyeFrame(EYE_MOVING);
}

void Hero::fallingAnimation() {
    setEyeFrame(EYE_MOVING);
}

void Hero::jumpingAnimation() {
    level.collisionsManager->switchTickTock();
    setEyeFrame(EYE_MOVING);
    // Must be read before removeStickJoints, which clears the flag.
    if (IS_STICKED) {
        level.collisionsManager->stickyWallParticle();
        SoundSystem::PlaySound("glue");
    }
    // The joints pin the ring to the world, so they go before the impulse. This also starts the
    // delay that keeps the slime from sticking to the same wall again at once.
    removeStickJoints();
    jumpImpulse();
}

void Hero::splatAnimation() {
    removeStickJoints();
    setEyeFrame(EYE_MOVING);
    splat();
}

}  // namespace morvane
