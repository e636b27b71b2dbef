// A map is either refused with a reason or can be played.

#include <sys/mman.h>
#include <unistd.h>

#include <fstream>

#include "engine/assets/asset_error.h"
#include "headless/driver.h"

extern "C" int LLVMFuzzerTestOneInput(const char* data, std::size_t size) {
    using namespace morvane;
    static const std::string FILE_IN_MEMORY =
        "/proc/self/fd/" + std::to_string(memfd_create("map", 0));
    static Driver driver;
    std::ofstream(FILE_IN_MEMORY, std::ios::binary).write(data, static_cast<std::streamsize>(size));
    try {
        driver.startLevel(size % 4 == 0 ? 4 : 18, FILE_IN_MEMORY);
    } catch (const AssetError&) {
        return 0;
    }
    driver.frames(3);
    return 0;
}
