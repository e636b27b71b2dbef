/*
 * Keeps the save data as JSON text in the platform's store. Init() reads it into LocalData, or
 * falls back to defaults, and LoadSlot() then copies the first slot to Utils::Slot, the copy the
 * game works on. The saving methods copy all or part of that back into LocalData and write the
 * whole store anew.
 */
#include "game/game_utils/save_manager.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "game/utils.h"

namespace morvane {
namespace {

using nlohmann::json;

constexpr int MAX_COUNTER = 1'000'000'000;  // leaves room to go on counting
constexpr int ALL_ITEMS = 0b111;
constexpr double MAX_DATE = 8.64e15;  // ms

template <class Value, std::size_t N, class Reader>
void readArray(const json& stored, std::array<Value, N>& values, Reader read) {
    // A longer list would be written past the end of `values`; a shorter one would leave its tail
    // at the defaults.
    if (!stored.is_array() || stored.size() != N) {
        throw std::length_error("not a list of the expected length");
    }
    std::ranges::transform(stored, values.begin(), read);
}

bool readFlag(const json& stored) {
    return stored.get<bool>();
}

int readCount(const json& stored) {
    // Clamped while still a double, since converting one beyond the range of int is undefined: -5
    // becomes 0 and 1e12 becomes 1,000,000,000.
    return static_cast<int>(std::clamp<double>(stored.get<double>(), 0, MAX_COUNTER));
}

/// The index of the nearest level that exists, ordinary or seasonal.
int existingLevelIndex(int index) {
    const bool seasonal = index + 1 >= Utils::FIRST_SEASONAL_LEVEL;
    // The limits are level numbers and the result is an index, hence the - 1.
    return std::min(index, (seasonal ? Utils::LAST_SEASONAL_LEVEL : Utils::LAST_LEVEL) - 1);
}

GameSlot readSlot(const json& stored) {
    GameSlot slot;
    readArray(stored.at("levelUnlocked"), slot.levelUnlocked, readFlag);
    readArray(stored.at("doorUnlocked"), slot.doorUnlocked, readFlag);
    // Bits beyond the three collectibles are dropped: 13 (0b1101) is kept as 5 (0b101).
    readArray(stored.at("levelItems"), slot.levelItems,
              [](const json& items) { return readCount(items) & ALL_ITEMS; });
    readArray(stored.at("gameVariables"), slot.gameVariables, readCount);
    const double date = std::clamp(stored.at("gameDate1").get<double>(), -MAX_DATE, MAX_DATE);
    slot.gameDate1 = Date(std::chrono::milliseconds(static_cast<std::int64_t>(date)));

    int& lastLevel = slot.gameVariables[GameSlot::VARIABLE_LAST_LEVEL];
    lastLevel = existingLevelIndex(lastLevel);
    int& skin = slot.gameVariables[GameSlot::VARIABLE_SKIN];
    skin = std::min(skin, GameSlot::LAST_SKIN);
    return slot;
}

/// Nothing if the text is not a store of ours.
std::optional<SaveData> parse(const std::string& text) {
    // Broken JSON, a missing key or a wrong type throws json::exception, and a list of the wrong
    // length std::length_error. Either one rejects the whole store, so no half-read data gets out.
    try {
        const json stored = json::parse(text);
        if (!stored.at("init").get<bool>()) {
            return std::nullopt;
        }
        SaveData data{readFlag(stored.at("MusicOn")), readFlag(stored.at("SoundOn"))};
        readArray(stored.at("slot"), data.slot, readSlot);
        return data;
    } catch (const json::exception&) {
        return std::nullopt;
    } catch (const std::length_error&) {
        return std::nullopt;
    }
}

json toJson(const GameSlot& slot) {
    return {{"levelUnlocked", slot.levelUnlocked},
            {"doorUnlocked", slot.doorUnlocked},
            {"levelItems", slot.levelItems},
            {"gameVariables", slot.gameVariables},
            {"gameDate1", slot.gameDate1.time_since_epoch().count()}};
}

}  // namespace

void SaveManager::Init() {
    Store& store = Utils::platform->store;
    LocalData = {};
    if (const auto text = store.read(STORE_NAME)) {
        if (const auto data = parse(*text)) {
            LocalData = *data;
        } else {
            // Has to come before Save() below, which writes the defaults under the same name.
            store.setAside(STORE_NAME);
        }
    }
    Utils::MusicOn = LocalData.MusicOn;
    Utils::SoundOn = LocalData.SoundOn;
    Save();
}

void SaveManager::LoadSlot() {
    Utils::Slot = LocalData.slot[0];
}

void SaveManager::SaveSlot() {
    LocalData.slot[0] = Utils::Slot;
    Save();
}

void SaveManager::SaveGameVariables() {
    // Other changes in Utils::Slot, such as items taken, stay unsaved until SaveSlot().
    LocalData.slot[0].gameVariables = Utils::Slot.gameVariables;
    Save();
}

void SaveManager::SaveDate1() {
    LocalData.slot[0].gameDate1 = Utils::Slot.gameDate1 = Utils::platform->clock.now();
    Save();
}

void SaveManager::Save() {
    json stored{{"init", true}, {"MusicOn", LocalData.MusicOn}, {"SoundOn", LocalData.SoundOn}};
    for (const GameSlot& slot : LocalData.slot) {
        // The first push_back turns the entry, still null, into a list.
        stored["slot"].push_back(toJson(slot));
    }
    Utils::platform->store.write(STORE_NAME, stored.dump());
}

}  // namespace morvane
