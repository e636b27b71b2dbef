/*
 * Supplies the save record's default date and its count of collectibles.
 */
#include "game/game_utils/game_slot.h"

#include <bitset>

#include <ctime>

namespace morvane {

Date GameSlot::defaultDate() {
    // 19 December 1986, 01:20, local time.
    std::tm local{
        .tm_min = 20, .tm_hour = 1, .tm_mday = 19, .tm_mon = 11, .tm_year = 86, .tm_isdst = -1};
    return Date(std::chrono::seconds(std::mktime(&local)));
}

int GameSlot::itemsTaken(int lastLevel) const {
    std::size_t count = 0;
    for (int index = 0; index < lastLevel; ++index) {
        // Items 0b101 and 0b010 in the first two levels make 3.
        count += std::bitset<ITEMS_PER_LEVEL>(levelItems[index]).count();
    }
    return static_cast<int>(count);
}

}  // namespace morvane
