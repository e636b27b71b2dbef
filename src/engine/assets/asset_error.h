// What is thrown when art or a map is missing or broken. The message names the culprit.
#pragma once

#include <stdexcept>

namespace morvane {

class AssetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace morvane
