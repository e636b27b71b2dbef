/*
 * Builds a level, runs its frames and takes it down. Construction loads the stage, reads its
 * records and makes the hero and the managers from them. Each frame then moves the entities, steps
 * the physics, aims the camera, lets events overrule it, and only then places and draws things on
 * screen. The parts reach each other through the level and through the pointers in `Utils`, which
 * are set while building and cleared on exit.
 */
#include "game/levels/level.h"

#include "engine/assets/library.h"
#include "engine/display/bitmap.h"
#include "game/entities/enemies/enemies_manager.h"
#include "game/entities/hero.h"
#include "game/entities/particles/particles_manager.h"
#include "game/game_utils/game_slot.h"
#include "game/interfaces/hud.h"
#include "game/interfaces/sound_hud.h"
#include "game/interfaces/virtual_dpad.h"
#include "game/levels/collisions/collisions_manager.h"
#include "game/levels/contact_listener.h"
#include "game/levels/decorations/decorations_manager.h"
#include "game/levels/events/events_manager.h"
#include "game/levels/items/items_manager.h"
#include "game/levels/script_manager.h"
#include "game/levels/sewer_routine.h"
#include "game/levels/stage_loader.h"
#include "game/levels/world_layer.h"
#include "game/sound_system.h"
#include "game/utils.h"

namespace morvane {
namespace {

constexpr double TIME_STEP = 1.0 / 30;  // s
constexpr int SOLVER_ITERATIONS = 5;
constexpr int SEWER_SOLVER_ITERATIONS = 10;

// In frames.
constexpr int INPUT_LOCK = 20;
constexpr int DEATH_DELAY = 20;
constexpr int LIGHT_DELAY = 10;
constexpr int RATING_PROMPT_FRAME = 16;

// Either shows that the player has seen enough of the game to rate it.
constexpr int RATING_MIN_SESSIONS = 3;
constexpr int RATING_MIN_LEVEL = 4;

/// Runs a part's release operation and drops it. A level that failed to build lacks some parts.
template <class Part>
void release(std::unique_ptr<Part>& part, void (Part::*operation)()) {
    // The test also lets `exitLevel` clean up after an `initLevel` that stopped halfway.
    if (part) {
        (*part.*operation)();
        part.reset();
    }
}

}  // namespace

Level::Level(int number, std::string_view stageSymbol, std::string_view music, Type type,
             const StageSource& stages)
    : LEVEL_TYPE(type), musicName(music), initialDelay(INPUT_LOCK), lightDelay(LIGHT_DELAY) {
    Utils::PlayerItems = 0;
    Utils::AdsOn = false;
    Utils::IsEvent = false;
    playMusic();
    // From here on `levelStage` is set, which is what tells `exitLevel` that there is something to
    // release.
    levelStage = stages(number, stageSymbol, type == SEWER);
    try {
        initLevel();
    } catch (...) {
        // A constructor that throws gets no destructor call, so the shared `Utils` pointers have
        // to be cleared here.
        exitLevel();
        throw;
    }
}

Level::~Level() {
    exitLevel();
}

void Level::initLevel() {
    Utils::gameMovie = makeClip();
    Utils::world = makeClip();
    Utils::topWorld = makeClip();
    markers = std::make_unique<StageMarkers>(*levelStage);
    // Must precede the hero and the managers, which take their start position and their records
    // from it.
    scriptManager = std::make_unique<ScriptManager>(*levelStage, *markers, *this);
    Utils::gameMovie->setScale(Utils::GFX_SCALE);
    effectsLayer = makeClip();
    camera = {0, 0, static_cast<double>(Utils::WIDTH), static_cast<double>(Utils::HEIGHT)};

    cListener = std::make_unique<ContactListener>(*this);
    physicsWorld = std::make_unique<PhysicsWorld>(GRAVITY);
    // The world gets a bare pointer to the listener, so the listener is made first and released
    // after the world.
    physicsWorld->setContactListener(cListener.get());
    Utils::m_world = physicsWorld.get();

    hero = std::make_unique<Hero>(*this, scriptManager->heroInitialXPos,
                                  scriptManager->heroInitialYPos);
    collisionsManager = std::make_unique<CollisionsManager>(scriptManager->levelCollisions, *this);
    enemiesManager = std::make_unique<EnemiesManager>(scriptManager->levelEnemies, *this);
    decorationsManager =
        std::make_unique<DecorationsManager>(scriptManager->levelDecorations, *this);
    itemsManager = std::make_unique<ItemsManager>(scriptManager->levelItems, *this);
    particlesManager = std::make_unique<ParticlesManager>(*this);
    eventsManager = std::make_unique<EventsManager>(*this);
    if (LEVEL_TYPE == SEWER) {
        sewerRoutine = std::make_unique<SewerRoutine>(*this);
    }
    hero->onTop();
    // Starting on the hero spares the first frames a slide from the map's corner.
    cameraNode = hero->getMidPosition();

    // Creates the bitmap that is added to the world just below.
    RenderLayers();
    Utils::rootMovie->addChild(Utils::gameMovie);
    // At the bottom, where `sendBehindSprites` counts on it.
    Utils::world->addChildAt(levelStageBitmap, 0);
    Utils::gameMovie->addChild(Utils::world);
    Utils::gameMovie->addChild(Utils::topWorld);

    hud = std::make_unique<Hud>(*this);
    soundHud = std::make_unique<SoundHud>();
    soundHud->showPause();
    soundHud->enablePause();
    dPad = std::make_unique<VirtualDPad>(*this);
    listenToStage();
    // What a level's first frames and its hazards show is decoded while it is entered.
    for (const Clip* tree : {Utils::rootMovie.get(), levelStage.get(), effectsLayer.get()}) {
        decodePicturesIn(*tree);
    }
    decodePicturesIn(*hero->entitySprite);
}

void Level::update() {
    tickRatingPrompt();
    if (initialDelay > 0) {
        --initialDelay;
    }
    // Wiped before the parts update, so that what they draw in this frame survives until
    // `composeScene`.
    effectsLayer->graphics.clear();
    // Comes before the hero's update, so a hero put back at the checkpoint is simulated from there
    // in the same frame.
    updateRestore();

    hero->update();
    collisionsManager->update();
    enemiesManager->update();
    decorationsManager->update();
    itemsManager->update();
    particlesManager->update();
    if (sewerRoutine) {
        sewerRoutine->update();
    }

    const int iterations = LEVEL_TYPE == SEWER ? SEWER_SOLVER_ITERATIONS : SOLVER_ITERATIONS;
    // The step is fixed at a thirtieth of a second whatever the real frame time, so the game's
    // speed follows the rate of the calls.
    physicsWorld->step(TIME_STEP, iterations, iterations);

    if (RESTORE_CHECKPOINT_FLAG) {
        checkpointCameraRoutine();
    } else {
        normalCameraRoutine();
    }
    // After the camera, so that a cut-scene can overrule it.
    eventsManager->update();

    // Screen positions wait until the camera is final for this frame; taken earlier, they would
    // lag behind the backdrop.
    hero->updateScreenPosition(camera);
    collisionsManager->updateScreenPositions(camera);
    enemiesManager->updateScreenPositions(camera);
    decorationsManager->updateScreenPositions(camera);
    particlesManager->updateScreenPositions(camera);

    hud->update();
    dPad->update();
    composeScene();
}

void Level::tickRatingPrompt() {
    // Counts up to 16 and acts once. The -1 set below then stops the counter for good, since the
    // first test skips the increment.
    if (ad_counter_tick < 0 || ++ad_counter_tick < RATING_PROMPT_FRAME) {
        return;
    }
    ad_counter_tick = -1;
    const auto& variables = Utils::Slot.gameVariables;
    const bool knowsTheGame = variables[GameSlot::VARIABLE_GAME_SESSIONS] >= RATING_MIN_SESSIONS ||
                              Utils::CurrentLevel >= RATING_MIN_LEVEL;
    // Level 1 never prompts, however many sessions were played, and neither does a non-zero rating
    // variable.
    if (knowsTheGame && Utils::CurrentLevel != 1 && variables[GameSlot::VARIABLE_RATE_GAME] == 0) {
        Utils::AdsOn = true;
    }
}

/// A death: a pause, the camera's way back, the checkpoint's light, and the hero is rebuilt.
void Level::updateRestore() {
    // The delay only runs while the light is on. It is tested before it is decremented, from 10
    // down to -1, so the restore comes on the 12th frame. Clearing the restore flag hands the
    // camera back to the normal routine.
    if (checkpointLightAnimation && lightDelay-- < 0) {
        lightDelay = LIGHT_DELAY;
        checkpointLightAnimation = false;
        RESTORE_CHECKPOINT_FLAG = false;
        FREEZE_FLAG = false;
        hero->restoreToCheckpoint();
        collisionsManager->resetCollisions();
        enemiesManager->resetEnemies();
    }

    if (!hero->dead) {
        // Rearms the delay for the next death.
        heroDeadDelay = 0;
    } else if (heroDeadDelay++ == DEATH_DELAY && !LEVEL_ALREADY_WON) {
        RESTORE_CHECKPOINT_FLAG = true;
        if (sewerRoutine) {
            sewerRoutine->heroDead();
        }
    }
}

void Level::exitLevel() {
    // A level that was left explicitly passes here again from its destructor, and by then
    // `levelStage` is null.
    if (!levelStage) {
        return;
    }
    // Each part would take its sprites off the layers one by one, searching them for each: take
    // them all off at once, and keep them until the level is gone.
    std::vector<std::vector<DisplayPtr>> sprites;
    // The layers themselves may be missing if building failed early.
    for (Clip* layer : {Utils::world.get(), Utils::topWorld.get()}) {
        if (layer) {
            sprites.push_back(layer->takeChildren());
        }
    }
    sewerRoutine.reset();
    release(scriptManager, &ScriptManager::destroy);
    release(dPad, &VirtualDPad::deleteVirtualDPad);
    release(hero, &Hero::deleteHero);
    // Events and hazards destroy their own bodies, so the physics world outlasts them.
    release(eventsManager, &EventsManager::destroy);
    release(collisionsManager, &CollisionsManager::deleteCollisions);
    release(itemsManager, &ItemsManager::deleteItems);
    release(particlesManager, &ParticlesManager::deleteParticles);
    release(decorationsManager, &DecorationsManager::deleteDecorations);
    release(enemiesManager, &EnemiesManager::deleteEnemies);
    release(hud, &Hud::deleteHud);
    release(soundHud, &SoundHud::deleteSoundHud);
    // Cleared before the world goes, so that the shared pointer never dangles.
    Utils::m_world = nullptr;
    physicsWorld.reset();
    cListener.reset();

    // The root movie holds it as a child too, so resetting our pointer alone would leave the old
    // scene on display.
    Utils::gameMovie->removeFromParent();
    Utils::gameMovie.reset();
    Utils::world.reset();
    Utils::topWorld.reset();
    levelStageBitmap.reset();
    levelStageBitmapData.reset();
    effectsLayer.reset();
    markers.reset();
    levelStage.reset();
    stageListeners.clear();
}

void Level::stopAllSprites() {
    particlesManager->stopAllSprites();
    decorationsManager->stopAllSprites();
    collisionsManager->stopAllSprites();
    itemsManager->stopAllSprites();
    hero->stopSprite();
}

void Level::playAllSprites() {
    particlesManager->playAllSprites();
    decorationsManager->playAllSprites();
    collisionsManager->playAllSprites();
    itemsManager->playAllSprites();
    hero->playSprite();
}

void Level::playMusic() const {
    SoundSystem::PlayMusic(getMusicName());
}

void Level::burnNullScripts() {
    // Pickups need nothing: they are never rebuilt.
    enemiesManager->burnScripts();
}

void Level::heroResettedSize() {
    collisionsManager->createSlime();
}

}  // namespace morvane
