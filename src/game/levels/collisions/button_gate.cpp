/*
 * A tongue tip inside the button's box starts a sequence that `update` plays out: a rest, the keys
 * sliding home, another rest, then the leaves parting. Two flags say which half is running, and
 * `counter1` times both rests. `travel` alone places the leaves, as `leafCenter` turns it into a
 * position for the bodies and the clips alike. The gate is looked up among the map's markers when
 * the button is built, but its parts are made in the first update.
 */
#include "game/levels/collisions/button_gate.h"

#include <algorithm>
#include <string>

#include "engine/assets/asset_error.h"
#include "engine/math/scalar.h"
#include "game/entities/hero.h"
#include "game/levels/level.h"
#include "game/levels/script_manager.h"
#include "game/sound_system.h"

namespace morvane {
namespace {

constexpr const char* GATE_MARKER = "ButtonGateGateScriptSprite";
constexpr Rect BUTTON_BOX{-12, 0, 24, 12};
constexpr int BUTTON_UP = 1;  // frames of the button
constexpr int BUTTON_PRESSED = 2;

constexpr double LEAF_WIDTH = 48;   // px
constexpr double LEAF_HEIGHT = 24;  // px
constexpr FixtureDef LEAF_FIXTURE{
    .density = 1, .friction = 0.2, .restitution = 0, .filter = GEOMETRY_FILTER};

constexpr int REST = 20;          // frames before the keys slide, and again before the leaves do
constexpr double KEY_SPEED = 4;   // px per frame
constexpr double KEY_HOME = 8;    // px outward from its leaf's origin
constexpr double LEAF_SPEED = 6;  // px per frame

}  // namespace

// `index` is declared before `gateCorner` and so is set first, which `fetchGate` needs.
ButtonGateCollision::ButtonGateCollision(Level& level, const GenericScript& script)
    : LevelCollision(level, script), index(whole(script.width)), gateCorner(fetchGate()) {
    aabb = boxAt(BUTTON_BOX);
    levelCollisionSprite = addToWorld("ButtonGateButtonSprite", position());
    levelCollisionSprite->gotoAndStop(BUTTON_UP);
}

Vec2 ButtonGateCollision::fetchGate() const {
    for (const Clip* marker : level.markers->find(GATE_MARKER)) {
        if (ScriptManager::getSecondParamValue(marker->name) == index) {
            return marker->position();
        }
    }
    throw AssetError(std::string("the map has no ") + GATE_MARKER + " for button number " +
                     std::to_string(index));
}

void ButtonGateCollision::createGateAt(Vec2 corner) {
    for (Leaf& leaf : leaves) {
        leaf.clip = addToWorld(leaf.symbol);
        // The mask stays at the gate's corner while its leaf slides.
        leaf.mask = addToWorld(GATE_MARKER, corner);
        leaf.clip->setMask(*leaf.mask);
        leaf.body =
            createStaticBox(leafCenter(leaf), {LEAF_WIDTH / 2, LEAF_HEIGHT / 2}, LEAF_FIXTURE);
    }
}

// The gate is 96 px wide. Shut, the leaf centres lie 24 and 72 px from its left edge; at the full
// travel of 48 they lie at -24 and 120, wholly outside the frame.
Vec2 ButtonGateCollision::leafCenter(const Leaf& leaf) const {
    const Vec2 seam = gateCorner + Vec2{LEAF_WIDTH, LEAF_HEIGHT / 2};
    return {seam.x + leaf.outward * (LEAF_WIDTH / 2 + travel), seam.y};
}

void ButtonGateCollision::update() {
    // Built in the first frame, so that it stands over the other devices' clips.
    if (FETCH_GATE_FLAG) {
        FETCH_GATE_FLAG = false;
        createGateAt(gateCorner);
    }
    int& framesInSequence = counter1;
    // The tests run in order, so frames are counted only while unlocking, and the keys first move
    // on the 21st.
    if (UNLOCK_SEQUENCE && ++framesInSequence > REST && slideKeys()) {
        UNLOCK_SEQUENCE = false;
        OPEN_SEQUENCE = true;
        framesInSequence = 0;
    }
    if (OPEN_SEQUENCE && ++framesInSequence > REST) {
        slideLeaves();
    }
}

void ButtonGateCollision::checkCollision(Hero& hero) {
    if (!isOpen && aabb.contains(hero.mouth->tip())) {
        SoundSystem::PlaySound("confirm");
        levelCollisionSprite->gotoAndStop(BUTTON_PRESSED);
        isOpen = true;
        UNLOCK_SEQUENCE = true;
        hero.mouth->animationManager.performAction(AnimationManager::HitAction);
    }
}

void ButtonGateCollision::updateScreenPosition(const Rect& /*camera*/) {
    for (const Leaf& leaf : leaves) {
        if (leaf.clip) {
            const Vec2 center = leafCenter(leaf);
            // Clips sit on whole pixels, while the bodies keep the exact position.
            leaf.clip->placeAt(nearest(center.x), nearest(center.y));
        }
    }
}

bool ButtonGateCollision::slideKeys() {
    bool home = false;
    for (const Leaf& leaf : leaves) {
        Clip& key = leaf.clip->child("key");
        // Multiplying by `outward` measures both keys outward from their leaf's origin: one at 18
        // px goes to 14, 10, then 8. `max` returns `KEY_HOME` itself at the end, so the equality
        // test below is exact.
        const double offset = std::max(leaf.outward * key.x - KEY_SPEED, KEY_HOME);
        key.x = leaf.outward * offset;
        home = offset == KEY_HOME;
    }
    return home;
}

void ButtonGateCollision::slideLeaves() {
    travel = std::min(travel + LEAF_SPEED, LEAF_WIDTH);
    for (const Leaf& leaf : leaves) {
        leaf.body->setPosition(leafCenter(leaf));
    }
    OPEN_SEQUENCE = travel < LEAF_WIDTH;
}

}  // namespace morvane
