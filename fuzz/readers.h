// What each fuzzer does with one input. The tests give them every input kept in fuzz/seeds/.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace morvane {

class Driver;

/// Any answer of the feed server is either a feed or none.
void readFeed(std::string_view bytes);

/// Whatever the store holds, the game starts, shows the progress and saves again.
void readStore(std::string_view bytes);

/// A map is either refused with a reason, which this gives, or can be played for three frames.
std::optional<std::string> readMap(Driver& driver, std::string_view bytes);

}  // namespace morvane
