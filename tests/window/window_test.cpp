// Plays the real morvane2 in a real window, with real key and mouse events. Needs Xvfb and xdotool.
//
// A headless game is taken through the same screens, to say where each button is and how it looks.

#include <X11/XWDFile.h>
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <csignal>
#include <cstring>
#include <thread>

#include "engine/assets/library.h"
#include "engine/math/scalar.h"
#include "game/utils.h"
#include "headless/driver.h"
#include "host/file_store.h"
#include "support/scratch_folder.h"

namespace morvane {
namespace {

using namespace std::chrono_literals;

constexpr int WIDTH = 960;
constexpr int HEIGHT = 600;
constexpr int SCALE = 3;
constexpr std::uint32_t SLIME = 0x76EA2F;

class Process {
public:
    explicit Process(const std::string& command) {
        const std::string line = "exec " + command;
        const char* arguments[] = {"sh", "-c", line.c_str(), nullptr};
        posix_spawnp(&id, "sh", nullptr, nullptr, const_cast<char**>(arguments), environ);
    }
    Process(const Process&) = delete;
    ~Process() {
        if (!hasEnded()) {
            kill(id, SIGTERM);
            waitpid(id, nullptr, 0);
        }
    }

    bool hasEnded() { return ended = ended || waitpid(id, &status, WNOHANG) == id; }
    int status = -1;

private:
    pid_t id = 0;
    bool ended = false;
};

/// Does `nudge`, again and again, until `done`. False if that takes absurdly long.
bool eventually(
    const std::function<bool()>& done, const std::function<void()>& nudge = [] {}) {
    for (int tries = 0; tries < 600; ++tries) {
        if (done()) {
            return true;
        }
        nudge();
        std::this_thread::sleep_for(200ms);
    }
    return false;
}

/// What the X server shows at this moment.
class Screenshot {
public:
    explicit Screenshot(const ScratchFolder& folder) : dump(folder.read("Xvfb_screen0")) {
        XWDFileHeader header{};
        std::memcpy(&header, dump.data(), sizeof header);
        start = ntohl(header.header_size) + ntohl(header.ncolors) * sizeof(XWDColor);
    }

    /// In game pixels.
    std::uint32_t pixel(int x, int y) const {
        std::uint32_t value = 0;
        const int index = (y * SCALE + 1) * WIDTH + x * SCALE + 1;
        std::memcpy(&value, dump.data() + start + index * sizeof value, sizeof value);
        return value & 0xFFFFFF;
    }

private:
    std::string dump;
    std::size_t start;
};

class RealWindow : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(eventually([&] { return folder.read("display").ends_with('\n'); }));
        setenv("DISPLAY", (":" + std::to_string(std::stoi(folder.read("display")))).c_str(), 1);
        unsetenv("WAYLAND_DISPLAY");
    }

    void startGame() {
        const auto program = assetFolder().parent_path().parent_path() / "bin" / "morvane2";
        game.emplace("'" + program.string() + "' --size 960x600 --data-dir " +
                     (folder.path / "data").string());
        xdotool("search --sync --onlyvisible --name '^Morvane 2$' windowfocus --sync");
    }

    static void xdotool(const std::string& command) {
        ASSERT_EQ(std::system(("timeout 60 xdotool " + command).c_str()), 0) << command;
    }

    static void click(Vec2 at) {
        xdotool("mousemove " + std::to_string(whole(at.x)) + " " + std::to_string(whole(at.y)) +
                " click 1");
    }

    /// Whether the middle of that button looks in the window as it does in the model.
    std::function<bool()> shows(std::string_view button) {
        return [this, middle = model->centerOf(button) / SCALE] {
            const Surface& expected = model->render();
            const Screenshot actual(folder);
            int wrong = 0;
            for (int y = whole(middle.y) - 4; y < middle.y + 4; ++y) {
                for (int x = whole(middle.x) - 4; x < middle.x + 4; ++x) {
                    wrong += actual.pixel(x, y) != (expected.pixel(x, y) & 0xFFFFFF);
                }
            }
            return wrong == 0;
        };
    }

    /// Once the window has caught up with the model, presses the button in both.
    void press(std::string_view button) {
        model->frames(40);
        ASSERT_TRUE(eventually(shows(button))) << button;
        click(model->centerOf(button));
        model->press(button);
    }

    void goBack() {
        xdotool("key Escape");
        model->pressKey(KEY_BACK);
    }

    /// The mean x of the slime's colour, in game pixels.
    double slimeX() const {
        const Screenshot screen(folder);
        double sum = 0;
        int count = 0;
        for (int y = 0; y < HEIGHT / SCALE; ++y) {
            for (int x = 0; x < WIDTH / SCALE; ++x) {
                sum += screen.pixel(x, y) == SLIME ? x : 0;
                count += screen.pixel(x, y) == SLIME ? 1 : 0;
            }
        }
        return sum / count;
    }

    ScratchFolder folder;
    Process server{"Xvfb -screen 0 960x600x24 -noreset -displayfd 1 -fbdir " +
                   folder.path.string() + " >" + (folder.path / "display").string()};
    std::optional<Process> game;
    std::optional<Driver> model{DriverOptions{.width = WIDTH, .height = HEIGHT, .level = 1}};
};

TEST_F(RealWindow, PlaysQuitsAndFindsItsSaveAgain) {
    // Clicks skip the logo and the intro and start play; the opening then uncovers the button.
    startGame();
    model->frames(300);
    ASSERT_TRUE(eventually(shows("pauseButton"), [] { click({WIDTH * 0.6, HEIGHT * 0.5}); }));

    const double before = slimeX();
    xdotool("keydown Right");
    EXPECT_TRUE(eventually([&] { return std::abs(slimeX() - before) > 12; }));
    xdotool("keyup Right");

    goBack();
    ASSERT_NO_FATAL_FAILURE(press("soundOnButton"));
    ASSERT_NO_FATAL_FAILURE(press("backToTitleButton"));
    model->frames(40);
    ASSERT_TRUE(eventually(shows("settingsButton")));
    goBack();
    ASSERT_NO_FATAL_FAILURE(press("yesButton"));
    ASSERT_TRUE(eventually([&] { return game->hasEnded(); }));
    EXPECT_EQ(game->status, 0);

    const std::string saveFile = "data/morvane2_tavrosk_android_00.json";
    const std::string firstSave = folder.read(saveFile);
    startGame();
    ASSERT_TRUE(eventually([&] { return folder.read(saveFile) != firstSave; }));
    game.reset();

    FileStore store(folder.path / "data");
    model.reset();
    model.emplace(DriverOptions{.store = &store});
    EXPECT_FALSE(Utils::SoundOn);
    EXPECT_EQ(Utils::Slot.gameVariables[GameSlot::VARIABLE_GAME_SESSIONS], 3)
        << "two starts and this one";
    model.reset();
}

}  // namespace
}  // namespace morvane
