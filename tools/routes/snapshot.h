// Trying something out on the running game, and then undoing it.
//
// The game cannot be copied, but the process can: all its writable memory is put aside and put
// back. That is what fork() would do, which under virtualisation takes ten times as long as the
// frames that are tried. It needs a process with one thread, and without a sanitizer.
#pragma once

#include <algorithm>
#include <functional>
#include <span>
#include <vector>

namespace morvane {

/// To be called first of all, before anything large has been allocated.
void prepareToUndo();

/// Runs `work`, and then returns every variable of the process to what it was. Calls may nest.
/// `work` must not throw, nor open, close or map anything.
void runAndUndo(const std::function<void()>& work);

/// Leaves a message that no undoing takes away.
void keepBytes(std::span<const std::byte> bytes);
/// All that has been kept since the last call.
std::vector<std::byte> takeKeptBytes();

template <class Record>
void keep(const std::vector<Record>& records) {
    keepBytes(std::as_bytes(std::span(records)));
}

template <class Record>
std::vector<Record> takeKept() {
    const std::vector<std::byte> bytes = takeKeptBytes();
    std::vector<Record> records(bytes.size() / sizeof(Record));
    std::ranges::copy(bytes, std::as_writable_bytes(std::span(records)).begin());
    return records;
}

}  // namespace morvane
