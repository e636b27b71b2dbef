// The map reader: turns the objects placed on a stage into placement records.
#pragma once

#include <string_view>

#include "game/levels/generic_script.h"

namespace morvane {

class Clip;
class Level;
class StageMarkers;

class ScriptManager {
public:
    /// Also sets the level's size and camera bounds, copies the front pieces into the front layer,
    /// and hides every child of the stage that it knows. `markers` are the stage's, in which each
    /// door looks for the marker of its side.
    ScriptManager(Clip& stage, const StageMarkers& markers, Level& level);

    void destroy();

    /// Element `index` of an instance name split at "_", cut to a whole number; 0 if it is missing
    /// or no number. Element 0 is a free word.
    static int getParamValue(std::string_view name, int index);
    static int getFirstParamValue(std::string_view name) { return getParamValue(name, 1); }
    static int getSecondParamValue(std::string_view name) { return getParamValue(name, 2); }
    static int getThirdParamValue(std::string_view name) { return getParamValue(name, 3); }
    static int getFourthParamValue(std::string_view name) { return getParamValue(name, 4); }

    /// The side, 1 or 2, of a swing door and of a trap door. Hides the marker that decides it.
    static int getOrientation(const StageMarkers& markers, const Clip& door);
    static int getHorOrientation(const StageMarkers& markers, const Clip& door);

    struct SpawnPoint {
        int x = 0;
        int y = 0;
    };
    /// Where the hero of a map with that `HeroTile` comes into being.
    static SpawnPoint spawnPointOf(const Clip& heroTile);

    int heroInitialXPos = 0;
    int heroInitialYPos = 0;

    ScriptList levelCollisions;
    ScriptList levelEnemies;
    ScriptList levelItems;
    ScriptList levelDecorations;
    ScriptList levelEvents;
};

}  // namespace morvane
