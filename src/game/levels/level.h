// The running level: owns everything in it, and builds, runs and releases it in a fixed order.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/display/clip.h"
#include "game/levels/stage_loader.h"

namespace morvane {

class Bitmap;
class BitmapData;
class CollisionsManager;
class ContactListener;
class DecorationsManager;
class EnemiesManager;
class EventsManager;
class Hero;
class Hud;
class ItemsManager;
class ParticlesManager;
class PhysicsWorld;
class ScriptManager;
class SewerRoutine;
class SoundHud;
class StageMarkers;
class VirtualDPad;

class Level {
public:
    enum Type { NORMAL, SEWER };

    static constexpr Vec2 GRAVITY{0, 15};  // m/s^2

    /// Has `stages` build the stage of that level and symbol. Throws `AssetError` if its map is
    /// broken.
    Level(int number, std::string_view stageSymbol, std::string_view music, Type type,
          const StageSource& stages);
    Level(const Level&) = delete;
    Level& operator=(const Level&) = delete;
    virtual ~Level();

    /// One frame.
    virtual void update();
    /// Releases everything. Calling it again does nothing.
    void exitLevel();

    void stopAllSprites();
    void playAllSprites();
    void playMusic() const;
    const std::string& getMusicName() const { return musicName; }

    void completed() { LEVEL_WON_FLAG = true; }
    /// What has been taken or eaten by now stays gone after later deaths.
    void burnNullScripts();
    void heroResettedSize();

    // The touch controls' entry points.
    void leftDown() { touchChanged(Control::Left, true); }
    void leftUp() { touchChanged(Control::Left, false); }
    void rightDown() { touchChanged(Control::Right, true); }
    void rightUp() { touchChanged(Control::Right, false); }
    void jumpDown() { touchChanged(Control::Jump, true); }
    void jumpUp() { touchChanged(Control::Jump, false); }
    void downKeyDown() { touchChanged(Control::Down, true); }
    void downKeyUp() { touchChanged(Control::Down, false); }
    void spaceDown() { touchChanged(Control::Fire, true); }
    void spaceUp() { touchChanged(Control::Fire, false); }
    /// False during the first frames and while the level is frozen.
    bool acceptsInput() const { return initialDelay <= 0 && !FREEZE_FLAG; }
    /// Forgets what is held, without any action of the hero.
    void deactive();

    ClipPtr levelStage;
    /// The stage's markers, for the devices to find theirs.
    std::unique_ptr<StageMarkers> markers;
    /// Cleared each frame and drawn over the stage and the hero, in screen coordinates.
    ClipPtr effectsLayer;
    std::shared_ptr<BitmapData> levelStageBitmapData;
    std::shared_ptr<Bitmap> levelStageBitmap;

    std::unique_ptr<ScriptManager> scriptManager;
    std::unique_ptr<Hero> hero;
    std::unique_ptr<CollisionsManager> collisionsManager;
    std::unique_ptr<EnemiesManager> enemiesManager;
    std::unique_ptr<DecorationsManager> decorationsManager;
    std::unique_ptr<ItemsManager> itemsManager;
    std::unique_ptr<ParticlesManager> particlesManager;
    std::unique_ptr<EventsManager> eventsManager;
    /// Only in the sewers.
    std::unique_ptr<SewerRoutine> sewerRoutine;
    std::unique_ptr<Hud> hud;
    std::unique_ptr<SoundHud> soundHud;
    std::unique_ptr<VirtualDPad> dPad;

    /// Input is locked; the simulation runs on.
    bool FREEZE_FLAG = false;
    bool RESTORE_CHECKPOINT_FLAG = false;
    /// The exit has been touched.
    bool LEVEL_ALREADY_WON = false;
    /// The level is over.
    bool LEVEL_WON_FLAG = false;
    bool PERFECT_LEVEL_FLAG = true;
    bool NORMAL_GRAVITY = true;
    bool CENTER_CAMERA = false;

    bool upPressed = false;
    bool downPressed = false;
    bool leftPressed = false;
    bool rightPressed = false;
    bool spacePressed = false;

    const Type LEVEL_TYPE;
    int LEVEL_WIDTH = 0;
    int LEVEL_HEIGHT = 0;

    /// The visible part of the world.
    Rect camera;
    /// In whole pixels: a rule that slides a margin drops what is left over.
    int cameraLeftMargin = 0;
    int cameraRightMargin = 0;
    int ceilingYPos = 0;
    int floorYPos = 0;
    /// From the hero to the point that the camera aims at.
    int cameraXOffset = 0;
    int cameraYOffset = 0;
    /// Vertical shifts of the backdrops.
    double layer0Offset = 0;
    double layer1Offset = 0;
    double layer2Offset = 0;

private:
    enum class Control { Jump, Down, Left, Right, Fire };

    void initLevel();
    void tickRatingPrompt();
    void updateRestore();

    // level_camera.cpp
    void normalCameraRoutine();
    void updateLookAhead();
    void checkpointCameraRoutine();
    void aimCamera();
    void RenderLayers();
    void placeBackdrops();
    void composeScene();

    // level_input.cpp
    void listenToStage();
    void keyDownListener(int keyCode) { keyChanged(keyCode, true); }
    void keyUpListener(int keyCode) { keyChanged(keyCode, false); }
    void focusOutHandler();
    void keyChanged(int keyCode, bool down);
    void touchChanged(Control control, bool down);
    void setControl(Control control, bool down);

    std::string musicName;
    std::unique_ptr<ContactListener> cListener;
    std::unique_ptr<PhysicsWorld> physicsWorld;
    std::vector<Subscription> stageListeners;

    Vec2 cameraNode;
    double xVelCameraAccum = 0;  // look-ahead, px
    int cameraCenterPositionDelay = 0;

    // In frames.
    int initialDelay;
    int ad_counter_tick = 0;
    int heroDeadDelay = 0;
    int lightDelay;
    bool checkpointLightAnimation = false;
};

/// Builds level 1 to 20 or 100 to 103; any other number gives level 1.
std::unique_ptr<Level> createLevel(int number, const StageSource& stages);

}  // namespace morvane
