// Trying something out on the running game without changing it: in a forked copy of the process.
#pragma once

#include <functional>
#include <span>
#include <vector>

namespace morvane {

/// Runs `work` in a copy of this process, and waits for it. False if it crashed or threw.
bool runInCopy(const std::function<void()>& work);

using Bytes = std::span<const std::byte>;

/// Likewise, and returns whatever the copy, or copies of it, passed to their `send`.
std::vector<std::byte> collectBytes(
    const std::function<void(const std::function<void(Bytes)>&)>& work);

/// The same for plain records.
template <class Record, class Work>
std::vector<Record> collectFromCopy(Work work) {
    const auto bytes = collectBytes([&](const std::function<void(Bytes)>& send) {
        work([&](const std::vector<Record>& records) { send(std::as_bytes(std::span(records))); });
    });
    std::vector<Record> records(bytes.size() / sizeof(Record));
    std::copy_n(bytes.begin(), records.size() * sizeof(Record),
                std::as_writable_bytes(std::span(records)).begin());
    return records;
}

}  // namespace morvane
