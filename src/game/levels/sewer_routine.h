// The acid that rises behind the hero in the sewers, and gives way when the hero is restored.
#pragma once

namespace morvane {

class Clip;
class Level;
class LevelCollision;

class SewerRoutine {
public:
    /// Takes the level's first acid pool. Throws `AssetError` if there is none.
    explicit SewerRoutine(Level& level);

    /// Its `yPos` is the surface.
    LevelCollision& acidCollision;

    void update();

    /// A restore begins.
    void heroDead();
    /// The camera is on its way to the checkpoint: the acid keeps its place on the screen.
    void updateCamera();
    /// The camera is there. Drains the acid a step, and answers true once the checkpoint is clear.
    bool isCameraCentered();

private:
    double riseSpeed() const;
    double checkpointY() const;
    void placeLight();

    Level& level;
    Clip& acidLight;
    bool ACID_COLLISION_IS_MOVING = false;
    /// The acid is then well below the checkpoint too, and the restore leaves it alone.
    bool HERO_DEAD_BELOW_CHECKPOINT = false;
    /// From the camera's top to the surface when the restore began.
    double acidOffset = 0;
};

}  // namespace morvane
