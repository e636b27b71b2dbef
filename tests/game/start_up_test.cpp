/*
 * Starts the game on various devices and stores and checks the state it begins with. Constructing
 * a Driver is the launch itself: it works out scale, layout and language, reads the save and fills
 * the globals in Utils. The saving tests therefore prepare a MemoryStore, launch on it and compare
 * the globals or the stored text. Because those globals are shared, each launch replaces what the
 * one before left there.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/game_utils/save_manager.h"
#include "game/utils.h"
#include "headless/driver.h"

namespace morvane {
namespace {

using nlohmann::json;

constexpr const char* SAVE = SaveManager::STORE_NAME;

// Refers to the live slot, so the same index reads the new game's value once another Driver has
// started.
int& variable(int index) {
    return Utils::Slot.gameVariables[index];
}

// A launch on an empty store writes a complete save at once, which the tests below use as a valid
// pattern to alter.
json freshSave() {
    Driver driver;
    return json::parse(*driver.store.read(SAVE));
}

TEST(StartUp, ScalesTheScreenToAtLeast320By200) {
    const struct {
        int width, height;
        double scale;
        int gameWidth, gameHeight;
    } cases[] = {
        {2016, 931, 4.25, 474, 219}, {1792, 828, 3.5, 512, 236}, {1334, 621, 3, 444, 207},
        {1024, 768, 3, 341, 256},    {896, 414, 1.75, 512, 236}, {812, 375, 1.5, 541, 250},
        {800, 480, 1.5, 533, 320},   {640, 480, 2, 320, 240},    {320, 240, 1, 320, 240},
        {768, 1024, 2.25, 341, 455}, {7680, 4320, 10, 768, 432}, {40, 40, 0.25, 160, 160},
    };
    // The game's size is the device's size divided by the scale, with fractions cut: 1334 / 3
    // gives 444 and 621 / 3 gives 207. The largest screen stays at scale 10 though more would fit,
    // and the 40 by 40 one stops at 0.25, which leaves it 160 by 160.
    for (const auto& each : cases) {
        SCOPED_TRACE(std::to_string(each.width) + "x" + std::to_string(each.height));
        const Driver driver({.width = each.width, .height = each.height});
        EXPECT_EQ(Utils::GFX_SCALE, each.scale);
        EXPECT_EQ(Utils::WIDTH, each.gameWidth);
        EXPECT_EQ(Utils::HEIGHT, each.gameHeight);
    }
}

TEST(StartUp, ReadsLayoutAndLanguageFromTheDevice) {
    const struct {
        DriverOptions options;
        bool desktop, notched, tablet;
        const char* language;
    } cases[] = {
        {{.width = 2016, .height = 931, .language = "ZH_tw"}, true, true, false, "_zh"},
        {{.width = 2016, .height = 931, .device = DeviceKind::Phone}, false, false, false, "_en"},
        {{.device = DeviceKind::Tablet, .language = "azh"}, false, false, true, "_en"},
        {{.width = 1024, .height = 768}, true, false, false, "_en"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(&each - cases);
        const Driver driver(each.options);
        EXPECT_EQ(Utils::IS_ON_WINDOWS, each.desktop);
        EXPECT_EQ(Utils::IS_IPHONE_X, each.notched);
        EXPECT_EQ(Utils::IS_IPAD, each.tablet);
        EXPECT_EQ(Utils::Lang, each.language);
    }
}

TEST(Saving, TheNextRunHasWhatWasSavedAndNothingElse) {
    MemoryStore store;
    GameSlot saved;
    {
        Driver first({.store = &store});
        EXPECT_EQ(Utils::CurrentLevel, 1);
        EXPECT_EQ(first.games.signInRequests, 0);
        Utils::Slot.levelUnlocked[101] = Utils::Slot.doorUnlocked[4] = true;
        Utils::Slot.levelItems[4] = 0b101;
        SaveManager::SaveSlot();
        variable(GameSlot::VARIABLE_LAST_LEVEL) = 101;
        variable(GameSlot::VARIABLE_GOOGLE_SIGN_IN) = 1;
        SaveManager::LocalData.MusicOn = false;
        SaveManager::SaveDate1();
        // Copied before the changes below that must be lost. Comparing the whole slot later also
        // catches a field that was saved by mistake.
        saved = Utils::Slot;
        EXPECT_EQ(saved.gameDate1, first.clock.now());

        // SaveGameVariables writes only the variables, so this unlocked level must not reach the
        // next run. The enemy counted after that call is lost as well.
        Utils::Slot.levelUnlocked[9] = true;
        SaveManager::SaveGameVariables();
        ++variable(GameSlot::VARIABLE_ENEMIES_EATEN);
        Utils::AdsCounter = 2;
    }
    Driver second({.store = &store});
    // The one expected difference: the second launch counts itself as a session.
    saved.gameVariables[GameSlot::VARIABLE_GAME_SESSIONS] = 2;
    EXPECT_TRUE(Utils::Slot == saved);
    EXPECT_EQ(Utils::CurrentLevel, 102);
    EXPECT_FALSE(Utils::MusicOn);
    EXPECT_TRUE(Utils::SoundOn);
    EXPECT_EQ(Utils::AdsCounter, -1);
    EXPECT_EQ(second.games.signInRequests, 1);
}

TEST(Saving, ADamagedStoreIsSetAsideAndTheGameStartsAfresh) {
    const json good = freshSave();
    // Changes a single value at a JSON pointer in a copy of the good save, so each case is damaged
    // in just one place.
    const auto with = [&](const char* where, const json& value) {
        json changed = good;
        changed[json::json_pointer(where)] = value;
        return changed.dump();
    };
    const std::string damaged[] = {
        "",
        "[]",
        good.dump().substr(0, 500),
        with("/init", nullptr),
        with("/SoundOn", "yes"),
        with("/slot", json::array()),
        with("/slot/0/levelItems", {1, 2}),
        with("/slot/0/gameVariables/3", "three"),
    };
    for (const std::string& text : damaged) {
        SCOPED_TRACE(&text - damaged);
        MemoryStore store;
        store.write(SAVE, text);
        const Driver driver({.store = &store});
        // The unreadable text is kept word for word under a second name, and the normal name gets
        // exactly what a first launch would write.
        EXPECT_EQ(store.read(SAVE + std::string(".damaged")), text);
        EXPECT_EQ(store.read(SAVE), good.dump());
    }
}

TEST(Saving, StoredNumbersAreBroughtIntoRange) {
    const struct {
        int index;
        // Being a double, it can hold 1e30, which is far outside the range of an int.
        double stored;
        int loaded;
    } cases[] = {
        {GameSlot::VARIABLE_LAST_LEVEL, -5, 0},
        {GameSlot::VARIABLE_LAST_LEVEL, 20, 19},
        {GameSlot::VARIABLE_LAST_LEVEL, 99, 99},
        {GameSlot::VARIABLE_LAST_LEVEL, 5000, 102},
        {GameSlot::VARIABLE_SKIN, 7, 6},
        {GameSlot::VARIABLE_CROSS_PROMOTION_SLOT, -1, 0},
        {GameSlot::VARIABLE_GAME_SESSIONS, 1e30, 1'000'000'001},
    };
    for (const auto& each : cases) {
        json save = freshSave();
        save["slot"][0]["gameVariables"][each.index] = each.stored;
        MemoryStore store;
        store.write(SAVE, save.dump());
        const Driver driver({.store = &store});
        EXPECT_EQ(variable(each.index), each.loaded) << each.index << " = " << each.stored;
    }
}

}  // namespace
}  // namespace morvane
