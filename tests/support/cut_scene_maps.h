// The least that a map needs for each of the two cut-scenes.
#pragma once

#include "support/level_fixture.h"

namespace morvane {

/// A roof with a chimney and a dome, and a shaft under the dome. For level 1.
inline TestMap openingMap() {
    TestMap map;
    map.start({160, -176});
    map.box("BackWallArea", {0, 144, 1024, 624});
    map.point("WorksChimney", 480, 80);
    map.solid({-16, -256, 16, 1024}).solid({0, 704, 1024, 64});
    map.solid({0, 144, 120, 400}).solid({200, 144, 824, 400});
    map.box("DownRightCorner", {1008, 752, 16, 16});
    map.point("DomeSprite", 80, 96);
    map.point("CrowSprite", 87, 96, "crow_0_1").point("CrowSprite", 233, 96);
    map.point("EventScript", 32, 32, "opening_0_0");
    return map;
}

/// A corridor with a sign, which ends in a drop. For level 2.
inline TestMap evolutionMap() {
    TestMap map;
    map.start({1800, 144});
    map.box("BackWallArea", {1400, 0, 1000, 640});
    map.solid({1400, 0, 1000, 48}).solid({1400, 160, 712, 280}).solid({2176, 48, 224, 392});
    map.solid({1400, 592, 1000, 48});
    map.box("DownRightCorner", {2384, 624, 16, 16});
    map.point("TutorialSprite1", 2048, 112, "sign_0_4");
    map.point("EventScript", 2008, 48, "evolution_0_1");
    return map;
}

}  // namespace morvane
