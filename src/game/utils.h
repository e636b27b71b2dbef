// The state that the whole game shares. Each new `Main` starts it afresh.
#pragma once

#include <memory>
#include <string>

#include "engine/display/stage.h"
#include "engine/platform/platform.h"
#include "game/game_utils/game_slot.h"

namespace morvane {

class PhysicsWorld;

class Utils {
public:
    Utils() = delete;

    /// Computes the logical screen from `width` and `height`, and makes a blank `Slot`.
    static void Init();
    static double EvaluateGfxScale();
    /// Puts everything that start-up does not set back to its first value.
    static void Reset();

    static void AddLife(int amount);
    static void ResetGameplay();
    /// Notes for good that the player has rated the game.
    static void SetRate();

    /// The host's services.
    static inline Platform* platform = nullptr;

    // The screen, in device pixels.
    static inline int width = 0;
    static inline int height = 0;
    static inline int SCREEN_WIDTH = 0;
    static inline int SCREEN_HEIGHT = 0;
    // The screen, in game pixels.
    static inline int WIDTH = 0;
    static inline int HEIGHT = 0;
    static inline double GFX_SCALE = 1;  // device pixels to a game pixel
    static inline double GFX_INV_SCALE = 1;

    static inline bool IS_IPAD = false;        // tablet layout
    static inline bool IS_IPHONE_X = false;    // layout for a notched screen
    static inline bool IS_ON_WINDOWS = false;  // desktop mode
    static inline std::string Lang = "_en";

    static inline std::shared_ptr<Stage> rootStage;
    /// Unscaled: what stands directly on it is sized in device pixels.
    static inline ClipPtr rootMovie;
    // The running level's layers and physics; null outside a level.
    static inline ClipPtr gameMovie;
    static inline ClipPtr world;
    static inline ClipPtr topWorld;
    static inline PhysicsWorld* m_world = nullptr;
    static constexpr double m_scale = 30;  // game pixels to a metre

    static inline GameSlot Slot;
    static inline int CurrentLevel = 1;  // 1 to 20, seasonal 100 to 103
    static constexpr int LAST_LEVEL = 20;
    static constexpr int FIRST_SEASONAL_LEVEL = 100;
    static constexpr int LAST_SEASONAL_LEVEL = 103;

    static inline int PlayerLifes = 1;  // the hero's size, 1 to 4; 0 while dead
    static inline int PlayerItems = 0;  // a bit for each collectible taken in this run

    static inline bool SoundOn = true;
    static inline bool MusicOn = true;
    static inline bool PauseOn = false;
    static inline bool MOUTH_ON = false;  // the hero has its tongue
    static inline bool IsEvent = false;   // the evolution event is running
    static inline bool AdsOn = false;     // the level asks for the rating prompt
    static inline int AdsCounter = -1;
    static inline bool CROSS_PROMOTION_SHOWN = false;

    static constexpr const char* ANDROID_VERSION_STRING = "1.1.1";

    // Windows virtual-key codes.
    static constexpr int KEY_LEFT = 37;
    static constexpr int KEY_UP = 38;
    static constexpr int KEY_RIGHT = 39;
    static constexpr int KEY_DOWN = 40;
    static constexpr int KEY_SPACE = 32;
    static constexpr int KEY_W = 87;
    static constexpr int KEY_A = 65;
    static constexpr int KEY_S = 83;
    static constexpr int KEY_D = 68;
    static constexpr int KEY_w = 119;  // F8
    static constexpr int KEY_a = 97;   // numeric-pad 1
    static constexpr int KEY_s = 115;  // F4
    static constexpr int KEY_d = 100;  // numeric-pad 4
};

}  // namespace morvane
