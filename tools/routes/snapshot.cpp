#include "routes/snapshot.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <system_error>

namespace morvane {
namespace {

// Address space only: pages are paid for when they are touched.
constexpr std::size_t SNAPSHOT_ROOM = std::size_t{1} << 30;
constexpr std::size_t MESSAGE_ROOM = std::size_t{1} << 26;

using Region = std::span<std::byte>;

/// Shared mappings are left out of snapshots, so what lies in one survives.
std::byte* mapShared(std::size_t size) {
    void* memory = mmap(nullptr, size, PROT_READ | PROT_WRITE,
                        MAP_SHARED | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (memory == MAP_FAILED) {
        throw std::system_error(errno, std::generic_category(), "mmap");
    }
    return static_cast<std::byte*>(memory);
}

struct Memory {
    Memory() {
        // From now on all that is allocated lies in the heap, which never shrinks by itself.
        mallopt(M_MMAP_MAX, 0);
        mallopt(M_TRIM_THRESHOLD, -1);
        std::ifstream maps("/proc/self/maps");
        for (std::string line; std::getline(maps, line);) {
            void* from = nullptr;
            void* to = nullptr;
            if (line.find(" rw-p ") == std::string::npos ||
                std::sscanf(line.c_str(), "%p-%p", &from, &to) != 2) {
                continue;
            }
            const Region region(static_cast<std::byte*>(from), static_cast<std::byte*>(to));
            if (line.ends_with("[heap]")) {
                heapStart = heapStart ? heapStart : region.data();
            } else if (line.ends_with("[stack]")) {
                stackEnd = region.data() + region.size();
            } else {
                fixedRegions.push_back(region);
            }
        }
    }

    std::vector<Region> fixedRegions;
    std::byte* heapStart = nullptr;
    std::byte* stackEnd = nullptr;
    /// Where the next snapshot goes. Undoing takes this back too.
    std::byte* spare = mapShared(SNAPSHOT_ROOM);
    std::byte* messages = mapShared(MESSAGE_ROOM);
    std::size_t* messageLength = reinterpret_cast<std::size_t*>(mapShared(sizeof(std::size_t)));
};

Memory& memory() {
    static Memory instance;
    return instance;
}

}  // namespace

void prepareToUndo() {
    memory();
}

[[gnu::noinline]] void runAndUndo(const std::function<void()>& work) {
    Memory& all = memory();
    auto* const callersFrames = static_cast<std::byte*>(__builtin_frame_address(0));
    auto* const heapEnd = static_cast<std::byte*>(sbrk(0));
    std::byte* const snapshot = all.spare;
    const auto forEachRegion = [&](auto visit) {
        std::byte* copy = snapshot;
        // The heap comes first, because the list of the other regions lies in it.
        for (const Region region :
             {Region(all.heapStart, heapEnd), Region(callersFrames, all.stackEnd)}) {
            visit(region, copy);
            copy += region.size();
        }
        for (const Region region : all.fixedRegions) {
            visit(region, copy);
            copy += region.size();
        }
        return copy;
    };

    all.spare = forEachRegion(
        [](Region region, std::byte* copy) { std::memcpy(copy, region.data(), region.size()); });
    work();
    if (sbrk(0) != heapEnd) {
        brk(heapEnd);  // malloc trusts the heap to be zero where it grows
    }
    forEachRegion(
        [](Region region, std::byte* copy) { std::memcpy(region.data(), copy, region.size()); });
}

void keepBytes(std::span<const std::byte> bytes) {
    std::ranges::copy(bytes, memory().messages + *memory().messageLength);
    *memory().messageLength += bytes.size();
}

std::vector<std::byte> takeKeptBytes() {
    std::vector<std::byte> bytes(memory().messages, memory().messages + *memory().messageLength);
    *memory().messageLength = 0;
    return bytes;
}

}  // namespace morvane
