// A creature's state machine: a table from state and action to the next state.
#pragma once

#include <array>
#include <optional>
#include <span>

namespace morvane {

class Entity;

class AnimationManager {
public:
    enum State : int {
        IsStandingState,
        IsWalkingState,
        IsJumpingState,
        IsFallingState,
        IsMegaJumpingState,
        IsHurtState,
        IsLevelFinishedState,
        IsGameOverState,
        IsSwimmingState,
        IsSplattedState,
        IsBlockedState,
        IsClosedState,
        IsComingOutState,
        IsComingInState,
        IsNonExistingState,
        IsHitState,
        IsAttackingState,
        IsTrappedState,
        AmountState
    };

    enum Action : int {
        WalkKeyAction,
        ZeroXVelAction,
        JumpKeyAction,
        PositiveYVelAction,
        GroundCollisionAction,
        NoGroundAction,
        JumpedOverEnemyAction,
        CollisionWithEnemyAction,
        LevelEndAction,
        GameOverAction,
        CollisionWithHurtObject,
        GetsInsideWaterAction,
        FatalCollisionWithWaterAction,
        DownKeyPressedAction,
        DownKeyReleasedAction,
        MegaJumpAction,
        CheckpointRestoredAction,
        BlockAction,
        UnblockAction,
        SpaceAction,
        EndAction,
        ExistAction,
        HitAction,
        TongueAction,
        SeesHeroAction,
        OutOfRangeAction,
        AmountAction
    };

    struct Rule {
        State from;
        Action action;
        State to;
    };

    explicit AnimationManager(Entity& entity) : entity(entity) {}

    void setRule(State state, Action action, State target) { animations[state][action] = target; }
    void setRules(std::span<const Rule> rules);

    /// Enters the state that the rules give and runs its hook. An action without a rule in the
    /// current state is ignored, which makes the table the creature's input filter as well.
    void performAction(Action action);

    /// Drops every rule.
    void destroy() { animations = {}; }

private:
    void runHook(State state);

    Entity& entity;
    std::array<std::array<std::optional<State>, AmountAction>, AmountState> animations;
};

}  // namespace morvane
