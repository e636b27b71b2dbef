// The letterbox bars that slide in from the top and bottom edges during a cut-scene.
#pragma once

#include "engine/display/clip.h"

namespace morvane {

class Level;

class Hud {
public:
    explicit Hud(const Level& level);
    ~Hud() { deleteHud(); }

    bool CUTSCENE_ON = false;

    void startCutScene();
    /// `CUTSCENE_ON` stays set until the next update that runs.
    void endCutScene();
    void update();
    void deleteHud();

private:
    void slideIn();
    void slideOut();

    const Level& level;
    ClipPtr hudSprite;
    Clip& cutTop;
    Clip& cutBottom;
    bool CUTSCENE_IN_FLAG = false;
    bool CUTSCENE_OUT_FLAG = false;
};

}  // namespace morvane
