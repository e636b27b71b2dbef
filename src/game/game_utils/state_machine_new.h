// A state machine whose states and actions go by name, with a callback on entering each state.
#pragma once

#include <functional>
#include <map>
#include <string>

namespace morvane {

class StateMachineNew {
public:
    /// Replaces an earlier rule for the same state and action.
    void setRule(const std::string& from, const std::string& action, const std::string& to);
    /// A state keeps the first callback that it is given.
    void setFunctionToState(const std::string& state, std::function<void()> onEntry);

    /// Enters the state without a rule, even if it is the current one.
    void setState(const std::string& state);
    /// Does nothing if the current state has no rule for the action.
    void performAction(const std::string& action);
    /// Forgets the rules and the callbacks.
    void destroy();

    /// Empty until the first `setState`.
    std::string currentState;

private:
    /// By action, then by the state that it is performed in.
    std::map<std::string, std::map<std::string, std::string>> states;
    std::map<std::string, std::function<void()>> functionsDictionary;
};

}  // namespace morvane
