/*
 * Plays each fuzzer input as a map, in one driver kept across inputs.
 */
#include "headless/driver.h"
#include "readers.h"

extern "C" int LLVMFuzzerTestOneInput(const char* data, std::size_t size) {
    static morvane::Driver driver;
    morvane::readMap(driver, {data, size});
    return 0;
}
