/*
 * Passes each fuzzer input, unchanged, to the feed reader.
 */
#include "readers.h"

extern "C" int LLVMFuzzerTestOneInput(const char* data, std::size_t size) {
    morvane::readFeed({data, size});
    return 0;
}
