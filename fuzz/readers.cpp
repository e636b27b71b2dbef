/*
 * Runs one block of raw bytes through the game's own code, as a feed, a saved store or a map.
 */
#include "readers.h"

#include <sys/mman.h>

#include <fstream>

#include "engine/assets/asset_error.h"
#include "game/game_utils/save_manager.h"
#include "game/services/tavrosk_cross_promotion_xml.h"
#include "headless/driver.h"

namespace morvane {

void readFeed(std::string_view bytes) {
    TavroskCrossPromotionXML::parse(bytes);
}

void readStore(std::string_view bytes) {
    MemoryStore store;
    store.write(SaveManager::STORE_NAME, std::string(bytes));
    // The store is filled before the driver gets it, and is declared first so that it outlives the
    // driver.
    Driver driver({.store = &store});
    driver.game().cutTo(Screen::LevelSelection);
    driver.frames(1);
    SaveManager::SaveSlot();
}

std::optional<std::string> readMap(Driver& driver, std::string_view bytes) {
    // Made once and never closed, so the path stays good for later calls.
    static const std::string FILE_IN_MEMORY =
        "/proc/self/fd/" + std::to_string(memfd_create("map", MFD_CLOEXEC));
    // Truncating drops the previous input, and the temporary stream closes here, which flushes the
    // bytes before the level reads them.
    std::ofstream(FILE_IN_MEMORY, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // The length picks the level: 8 bytes play level 4, 9 bytes level 18.
    try {
        // Two levels with different rules for the camera and the scripts.
        driver.startLevel(bytes.size() % 4 == 0 ? 4 : 18, FILE_IN_MEMORY);
    } catch (const AssetError& refusal) {
        return refusal.what();
    }
    driver.frames(3);
    return std::nullopt;
}

}  // namespace morvane
