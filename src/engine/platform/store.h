// Named documents that outlast the process. A store reports its own failures and never throws.
#pragma once

#include <optional>
#include <string>

namespace morvane {

class Store {
public:
    virtual ~Store() = default;

    /// Nothing if there is no such document, or none that can be read.
    virtual std::optional<std::string> read(const std::string& name) = 0;
    /// Replaces the document whole, or not at all.
    virtual void write(const std::string& name, const std::string& text) = 0;
    /// Keeps a document that its reader cannot use where no `write` will reach it.
    virtual void setAside(const std::string& name) = 0;
};

}  // namespace morvane
