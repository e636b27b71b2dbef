// The scripts that drive a game with no window. docs/driving.md describes them.
#pragma once

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "headless/driver.h"

namespace morvane {

class Script {
public:
    /// Throws `std::runtime_error`, with `name` and the line's number.
    Script(std::istream& text, std::string name);
    static Script load(const std::filesystem::path& file);

    /// Runs to its end, or until the game quits. Throws `std::runtime_error` likewise.
    void run(Driver& driver, const std::function<void()>& afterFrame = {}) const;

    /// The keys held in each of its frames.
    std::vector<Keys> keysByFrame() const;

private:
    struct Step {
        enum Kind { Frames, Tap, Press, Shot } kind = Frames;
        int line = 0;
        int count = 0;
        Keys keys = Key::None;
        Vec2 at;
        std::string argument;
    };

    static Step parseStep(const std::vector<std::string>& words);
    /// Whether a shot follows that step with no frame in between.
    bool isShotAfter(std::size_t index) const;
    [[noreturn]] void fail(int line, const std::exception& cause) const;

    std::string name;
    std::vector<Step> steps;
};

/// The script that holds these keys, one entry to a frame.
void writeScript(std::ostream& out, const std::vector<Keys>& keysByFrame);

}  // namespace morvane
