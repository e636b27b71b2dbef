/*
 * Turns a text of one command a line into steps, and plays them on a driver. Parsing is complete
 * before the first step runs, so a mistake on the last line stops the script before it starts.
 * Errors on either path go through `fail`, which puts the script's name and line in front. The
 * same format carries recorded runs: `writeScript` packs keys for each frame into lines, and
 * `keysByFrame` unpacks them.
 */
#include "headless/script.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

namespace morvane {
namespace {

template <class Number>
Number parseNumber(const std::string& word, const std::string& expected) {
    Number value{};
    const char* end = word.data() + word.size();
    const auto [stop, error] = std::from_chars(word.data(), end, value);
    // The whole word must be used up, so "12px" is refused. Written as a negated comparison, the
    // test for negative numbers also catches NaN, which compares false with everything.
    if (error != std::errc{} || stop != end || !(value >= 0) || !std::isfinite(value)) {
        throw std::runtime_error("'" + word + "' is not " + expected);
    }
    return value;
}

void expectArguments(const std::vector<std::string>& words, std::size_t count, const char* usage) {
    // The command itself is the first word: "tap 10" has two words where three are needed, and the
    // message reads "expected tap X Y".
    if (words.size() != count + 1) {
        throw std::runtime_error("expected " + words[0] + " " + usage);
    }
}

}  // namespace

Script::Script(std::istream& text, std::string name) : name(std::move(name)) {
    std::string content;
    for (int line = 1; std::getline(text, content); ++line) {
        // With no # in the line, `find` returns `npos` and the whole line is kept. Blank and
        // comment lines give no step but still count, so the numbers match an editor's.
        std::istringstream code(content.substr(0, content.find('#')));
        const std::vector<std::string> words{std::istream_iterator<std::string>(code), {}};
        if (words.empty()) {
            continue;
        }
        try {
            steps.push_back(parseStep(words));
            steps.back().line = line;
        } catch (const std::runtime_error& error) {
            fail(line, error);
        }
    }
}

Script Script::load(const std::filesystem::path& file) {
    std::ifstream text(file);
    // On some systems a directory opens as a stream without complaint and would pass for an empty
    // script.
    if (!text || std::filesystem::is_directory(file)) {
        throw std::runtime_error("cannot read " + file.string());
    }
    return Script(text, file.string());
}

Script::Step Script::parseStep(const std::vector<std::string>& words) {
    const std::string& command = words[0];
    if (command == "tap") {
        expectArguments(words, 2, "X Y");
        return {.kind = Step::Tap,
                .at = {parseNumber<double>(words[1], "a position"),
                       parseNumber<double>(words[2], "a position")}};
    }
    if (command == "press") {
        expectArguments(words, 1, "NAME");
        return {.kind = Step::Press, .argument = words[1]};
    }
    if (command == "shot") {
        expectArguments(words, 1, "FILE");
        return {.kind = Step::Shot, .argument = words[1]};
    }
    // Whatever is not a command must be a number of frames, with its keys after it. "30 right
    // jump" gives a count of 30 and keys 2 | 4 = 6; a misspelt command fails here as no number.
    Step step{.count = parseNumber<int>(command, "a command or a number of frames")};
    for (std::size_t i = 1; i < words.size(); ++i) {
        const Keys key = Key::named(words[i]);
        if (key == Key::None) {
            throw std::runtime_error("'" + words[i] + "' is not a key");
        }
        step.keys |= key;
    }
    return step;
}

// Stops quietly once the game asks to quit, between steps or between frames. Taps, presses and
// shots take no frame, so `afterFrame` is not called for them.
void Script::run(Driver& driver, const std::function<void()>& afterFrame) const {
    for (std::size_t index = 0; index < steps.size(); ++index) {
        const Step& step = steps[index];
        if (driver.quitRequested) {
            return;
        }
        try {
            switch (step.kind) {
                case Step::Frames:
                    // Outside the loop, so a step of 0 frames still changes the keys for the taps
                    // and shots after it.
                    driver.hold(step.keys);
                    for (int i = 0; i < step.count && !driver.quitRequested; ++i) {
                        // The last frame before a shot is drawn as it runs, so the picture shows
                        // the scene of that frame and not one drawn later, when its clips have
                        // moved on.
                        if (i == step.count - 1 && isShotAfter(index)) {
                            driver.drawnFrame(step.keys);
                        } else {
                            driver.frames(1, step.keys);
                        }
                        if (afterFrame) {
                            afterFrame();
                        }
                    }
                    break;
                case Step::Tap:
                    driver.tap(step.at);
                    break;
                case Step::Press:
                    driver.press(step.argument);
                    break;
                case Step::Shot:
                    driver.shot(step.argument);
                    break;
            }
        } catch (const std::runtime_error& error) {
            fail(step.line, error);
        }
    }
}

// Looks ahead from the next step for as long as steps take no frames. After "30 right", a "0 left"
// is passed over and a shot behind it is found, but "1 left" ends the search, as the shot then
// belongs to that later frame.
bool Script::isShotAfter(std::size_t index) const {
    for (++index; index < steps.size() && steps[index].count == 0; ++index) {
        if (steps[index].kind == Step::Shot) {
            return true;
        }
    }
    return false;
}

// Does not return. The message takes the form "demo.txt:4: '12px' is not a position".
void Script::fail(int line, const std::exception& cause) const {
    throw std::runtime_error(name + ":" + std::to_string(line) + ": " + cause.what());
}

// Repeats each step's keys for its count, so a step without frames leaves nothing here.
std::vector<Keys> Script::keysByFrame() const {
    std::vector<Keys> keys;
    for (const Step& step : steps) {
        keys.insert(keys.end(), step.count, step.keys);
    }
    return keys;
}

// Writes one line for each stretch of equal keys: right, right, then right with jump becomes "2
// right" and "1 right jump". A stretch with no key is a bare number. Reading the lines back gives
// the same list.
void writeScript(std::ostream& out, const std::vector<Keys>& keysByFrame) {
    for (auto from = keysByFrame.begin(); from != keysByFrame.end();) {
        const auto to = std::find_if(from, keysByFrame.end(), [&](Keys k) { return k != *from; });
        out << to - from;
        for (const char* name : {"left", "right", "jump", "down", "fire", "back"}) {
            if (*from & Key::named(name)) {
                out << ' ' << name;
            }
        }
        out << '\n';
        from = to;
    }
}

}  // namespace morvane
