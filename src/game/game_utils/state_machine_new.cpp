/*
 * Looks rules up by action first and then by the current state, so one action can lead somewhere
 * different from each state. `performAction` finds the target and hands it to `setState`, which
 * runs the callback.
 */
#include "game/game_utils/state_machine_new.h"

#include "engine/text/printable.h"

namespace morvane {

void StateMachineNew::setRule(const std::string& from, const std::string& action,
                              const std::string& to) {
    states[action][from] = to;
}

void StateMachineNew::setFunctionToState(const std::string& state, std::function<void()> onEntry) {
    functionsDictionary.insert({state, std::move(onEntry)});
}

void StateMachineNew::setState(const std::string& state) {
    // Recorded before the callback runs, so an action performed inside the callback is looked up
    // under the new state.
    currentState = state;
    if (const auto entry = functionsDictionary.find(state); entry != functionsDictionary.end()) {
        entry->second();
    }
}

void StateMachineNew::performAction(const std::string& action) {
    const auto rules = states.find(action);
    if (rules == states.end()) {
        // Warns only when no rule names the action at all.
        sayOnStandardError("WARNING! Wrong action typed");
    } else if (const auto rule = rules->second.find(currentState); rule != rules->second.end()) {
        setState(rule->second);
    }
}

void StateMachineNew::destroy() {
    states.clear();
    functionsDictionary.clear();
}

}  // namespace morvane
