/*
 * Moves an entity from state to state through a table of rules, and lets it react by a hook. An
 * action is looked up under the entity's current state; a match stores the new state on the
 * entity, then calls the entity's method for it.
 */
#include "game/entities/animation_manager.h"

#include "game/entities/entity.h"

namespace morvane {

void AnimationManager::setRules(std::span<const Rule> rules) {
    for (const Rule& rule : rules) {
        setRule(rule.from, rule.action, rule.to);
    }
}

void AnimationManager::performAction(Action action) {
    if (const std::optional<State> target = animations[entity.currentState][action]) {
        // The state changes before the hook runs, so the hook already sees the new one. A rule
        // that leads back to the same state runs its hook again.
        entity.currentState = *target;
        runHook(*target);
    }
}

void AnimationManager::runHook(State state) {
    struct Hook {
        State state;
        void (Entity::*run)();
    };
    static constexpr Hook HOOKS[] = {
        {IsStandingState, &Entity::standingAnimation},
        {IsWalkingState, &Entity::walkingAnimation},
        {IsJumpingState, &Entity::jumpingAnimation},
        {IsFallingState, &Entity::fallingAnimation},
        {IsGameOverState, &Entity::gameOverAnimation},
        {IsSplattedState, &Entity::splatAnimation},
        {IsBlockedState, &Entity::blockAnimation},
        {IsClosedState, &Entity::closeAnimation},
        {IsComingOutState, &Entity::comingOutAnimation},
        {IsComingInState, &Entity::comingInAnimation},
        {IsHitState, &Entity::hitAnimation},
        {IsAttackingState, &Entity::attackAnimation},
        {IsTrappedState, &Entity::trappedAnimation},
    };
    // A state without a row here, such as IsHurtState, is entered with no hook.
    for (const Hook& hook : HOOKS) {
        if (hook.state == state) {
            (entity.*hook.run)();
        }
    }
}

}  // namespace morvane
