// Whatever the store holds, the game starts, shows the progress and saves again.

#include "game/game_utils/save_manager.h"
#include "headless/driver.h"

extern "C" int LLVMFuzzerTestOneInput(const char* data, std::size_t size) {
    using namespace morvane;
    MemoryStore store;
    store.write(SaveManager::STORE_NAME, {data, size});
    Driver driver({.store = &store});
    driver.game().cutTo(Screen::LevelSelection);
    driver.frames(1);
    SaveManager::SaveSlot();
    return 0;
}
