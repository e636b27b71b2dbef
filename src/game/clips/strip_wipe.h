// The script of the wipes that cover or uncover a picture strip by strip.
#pragma once

namespace morvane {

class Clip;

/// In uncovers: its strips show from the start. Out covers: each strip is hidden until its turn.
enum class Wipe { In, Out };

/// Stops the clip's children, then plays one after another by the clock, in child order.
void startStripWipe(Clip& clip, Wipe wipe);

}  // namespace morvane
