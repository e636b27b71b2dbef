// Tables that say which class is built for the records of each type.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "game/levels/generic_script.h"

namespace morvane {

class Level;

template <class Base>
using BuildingTable = std::map<int, std::unique_ptr<Base> (*)(Level&, const GenericScript&)>;

/// The entry of a table that builds `Kind`, whichever base the table is for.
template <class Kind>
struct Build {
    template <class Base>
    using Builder = std::unique_ptr<Base> (*)(Level&, const GenericScript&);

    template <class Base>
    operator Builder<Base>() const {
        return [](Level& level, const GenericScript& script) -> std::unique_ptr<Base> {
            return std::make_unique<Kind>(level, script);
        };
    }
};

template <class Kind>
constexpr Build<Kind> build;

/// Appends an object for each record whose type is in the table.
template <class Base, class Pointer>
void buildAll(const BuildingTable<Base>& table, const ScriptList& scripts, Level& level,
              std::vector<Pointer>& objects) {
    for (const auto& script : scripts) {
        if (script && table.contains(script->type)) {
            objects.push_back(table.at(script->type)(level, *script));
        }
    }
}

}  // namespace morvane
