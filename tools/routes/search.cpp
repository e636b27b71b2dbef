/*
 * Grows a tree of game states, one node to a beat, until a branch has passed all the way-points or
 * patience runs out. The guide is played first; each round then picks a promising node, replays
 * the game to it from the root, tries several moves and undoes everything, with just the kept
 * outcomes coming back to be added to the tree. Nodes store keys and not the game itself, so the
 * live game has to stand at the root whenever a round begins. Now and then commit moves that root
 * forward for good.
 */
#include "routes/search.h"

#include <algorithm>
#include <map>
#include <optional>
#include <utility>

#include "engine/math/scalar.h"
#include "game/entities/hero.h"
#include "game/levels/collisions/collisions_manager.h"
#include "game/levels/level.h"
#include "game/utils.h"
#include "headless/run_report.h"
#include "routes/distance_field.h"
#include "routes/moves.h"
#include "routes/snapshot.h"

namespace morvane {
namespace {

constexpr double PLACE_SIZE = 20;  // px
constexpr int MOVES_PER_TRY = 8;
constexpr int BEATS_BEFORE_DEATH = 2;  // too late to be saved
constexpr int TRIES_BEFORE_DOUBT =
    12;                            // after which the way into the present stretch is varied too
constexpr int LONGEST_PAUSE = 48;  // beats spent waiting for a platform or a beam
constexpr double DEAD_ZONE = 4;    // px

// What makes a place less promising, in pixels of distance to the way-point.
constexpr double COST_PER_TRY = 30;
// Being 10 beats later weighs as much as one more try, or as 30 px of distance.
constexpr double COST_PER_BEAT = 3;

/// The game after one beat.
struct Outcome {
    // The outcomes of several moves come back in one flat list, and this marks where each move
    // starts.
    bool beginsMove = false;
    Keys keys = Key::None;
    /// Way-points passed.
    std::size_t stage = 0;
    Vec2 hero;
    /// What else sets states at one place apart: size, gravity, footing, tick or tock.
    int condition = 0;
    /// Input would be lost, so there is nothing to decide.
    bool helpless = false;
};

struct Node {
    Outcome outcome;
    std::size_t parent = 0;
    int beat = 0;
    /// The run that the game has really played leads to it.
    bool reachable = true;
    // The plain moves have been played from here, so another visit goes straight to made-up ones.
    bool tried = false;
};

struct Place {
    std::vector<std::size_t> nodes;
    int tries = 0;
};

class Search {
public:
    Search(Driver& driver, const std::vector<WayPoint>& wayPoints, const SearchOptions& options)
        : driver(driver),
          level(driver.level()),
          wayPoints(wayPoints),
          options(options),
          dice(options.seed),
          places(wayPoints.size() + 1),
          effort(wayPoints.size() + 1) {
        // The first node is its own parent and stands for the game as it was handed over.
        addNode({.outcome = observe(Key::None, 0)});
    }

    Route run() {
        followGuide();
        while (front < wayPoints.size() && effort[front] < options.patience) {
            commit();
            // In one round out of four, a stretch that resists is entered anew from the stage
            // before, as the fault may lie in how the hero arrives.
            const bool doubts = ++effort[front] > TRIES_BEFORE_DOUBT && dice() % 4 == 0;
            std::optional<std::size_t> from = doubts && front > 0 ? pick(front - 1) : std::nullopt;
            from = from ? from : pick(front);
            // With no node to choose, for instance while the game takes no input, play goes on
            // from the root.
            tryFrom(from.value_or(root));
        }
        Route route{
            .reached = front,
            .effort = {effort.begin(), effort.begin() + static_cast<std::ptrdiff_t>(front)}};
        const std::size_t best = bestNode();
        route.end = nodes[best].outcome.hero;
        // Taken from the very first node and not from the root, so the part already committed is
        // included.
        for (const Keys keys : keysBetween(0, best)) {
            route.keys.insert(route.keys.end(), FRAMES_PER_BEAT, keys);
        }
        return route;
    }

private:
    const DistanceField& field(std::size_t stage) {
        // Clamped because tryFrom asks for one stage ahead and a finished node is one past the
        // last way-point. A field is built the first time it is asked for and then kept.
        stage = std::min(stage, wayPoints.size() - 1);
        return fields.try_emplace(stage, level, wayPoints[stage].at).first->second;
    }

    /// A size that two way-points in a row ask for has to be kept between them.
    bool hasLostSize(std::size_t stage) const {
        // If two way-points in a row ask for size 2, dropping to 1 between them ends the try.
        return stage > 0 && stage < wayPoints.size() &&
               wayPoints[stage].size == wayPoints[stage - 1].size &&
               Utils::PlayerLifes < wayPoints[stage].size;
    }

    bool isHelpless() const {
        return isInCutScene(*level.hero) || level.LEVEL_ALREADY_WON || !level.acceptsInput();
    }

    Outcome observe(Keys keys, std::size_t stage) const {
        const Hero& hero = *level.hero;
        const bool inAir = hero.currentState == AnimationManager::IsJumpingState ||
                           hero.currentState == AnimationManager::IsFallingState;
        // Each flag has its own bit, and the lives start above them: in the air under normal
        // gravity with 2 lives gives 1 + 4 + 32 = 37.
        const int flags = inAir * 1 + hero.isSplatted * 2 + level.NORMAL_GRAVITY * 4 +
                          level.collisionsManager->IS_TICK * 8;
        return {.keys = keys,
                .stage = stage,
                .hero = hero.currentMidPosition,
                .condition = flags + Utils::PlayerLifes * 16,
                .helpless = isHelpless()};
    }

    /// Plays beats with the keys that `choose` gives, until it gives none or the run is over.
    template <class Choose>
    std::vector<Outcome> play(std::size_t stage, Choose choose) {
        std::vector<Outcome> outcomes;
        while (stage < wayPoints.size() && !level.LEVEL_WON_FLAG) {
            const std::optional<Keys> keys = choose(static_cast<int>(outcomes.size()), stage);
            if (!keys) {
                break;
            }
            for (int frame = 0; frame < FRAMES_PER_BEAT; ++frame) {
                driver.frames(1, *keys);
                // Checked after every frame, so a way-point touched in the middle of a beat still
                // counts, and one frame may pass several.
                while (stage < wayPoints.size() && wayPoints[stage].isReached(level)) {
                    ++stage;
                }
            }
            // Winning is accepted when no more than the last way-point is left; with more to go,
            // the run has skipped part of the route.
            const bool leftTooEarly = level.LEVEL_ALREADY_WON && stage + 1 < wayPoints.size();
            if (level.hero->dead || leftTooEarly || hasLostSize(stage)) {
                // Drops the last two beats before the failure. Taking the maximum first keeps the
                // unsigned size from wrapping: 5 outcomes become 3, and 1 becomes 0.
                outcomes.resize(std::max<std::size_t>(outcomes.size(), BEATS_BEFORE_DEATH) -
                                BEATS_BEFORE_DEATH);
                break;
            }
            outcomes.push_back(observe(*keys, stage));
            outcomes.back().beginsMove = outcomes.size() == 1;
        }
        return outcomes;
    }

    void followGuide() {
        runAndUndo([&] {
            keep(play(0, [&](int beat, std::size_t) {
                // Takes the keys of the first frame in each beat. What run returns holds its keys
                // for whole beats, so such a guide loses nothing.
                const std::size_t frame = static_cast<std::size_t>(beat) * FRAMES_PER_BEAT;
                return frame < options.guide.size() ? std::optional(options.guide[frame])
                                                    : std::nullopt;
            }));
        });
        // The tree has to grow out here, as changes made to it inside the undone part would be
        // lost.
        grow(0, takeKept<Outcome>());
    }

    void tryFrom(std::size_t from) {
        const std::size_t stage = nodes[from].outcome.stage;
        // A first visit plays numbers 0 to 7, the six plain moves and two made-up ones; later
        // visits play 6 to 13, all made up.
        const int firstMove = std::exchange(nodes[from].tried, true) ? Move::PLAIN_MOVES : 0;
        // Drawn before the undone part for the same reason as the fields: a roll in there would be
        // taken back, and the next try would get it again.
        const unsigned seed = dice();
        const bool waits = effort[front] > TRIES_BEFORE_DOUBT && dice() % 3 == 0;
        const int pause = waits ? static_cast<int>(dice() % LONGEST_PAUSE) : 0;
        // Worked out here, so that it is not undone.
        field(stage);
        field(stage + 1);
        runAndUndo([&] {
            // One replay serves all the moves, since each is undone back to this point.
            replay(from);
            for (int number = firstMove; number < firstMove + MOVES_PER_TRY; ++number) {
                runAndUndo([&] { keep(playMove(Move(number, seed + number), stage, pause)); });
            }
        });
        grow(from, takeKept<Outcome>());
    }

    std::vector<Outcome> playMove(Move move, std::size_t firstStage, int pause) {
        return play(firstStage, [&](int beat, std::size_t stage) -> std::optional<Keys> {
            // While input would be lost the move is not ended, even past its last beat, so a cut
            // scene is sat out; its beats still use up the move's time.
            if (isHelpless() || beat < pause) {
                return Key::None;
            }
            beat -= pause;
            if (beat >= Move::BEATS) {
                return std::nullopt;
            }
            const Vec2 hero = level.hero->currentMidPosition;
            // Limited to the two fields that tryFrom has prepared. A third would be built inside
            // the undone part and thrown away after each move.
            const double way = field(std::min(stage, firstStage + 1)).ahead(hero).x - hero.x;
            const Keys side = way < 0 ? Key::Left : Key::Right;
            return move.keysAt(beat, std::abs(way) > DEAD_ZONE ? side : Key::None, level);
        });
    }

    void grow(std::size_t from, const std::vector<Outcome>& outcomes) {
        for (const Outcome& outcome : outcomes) {
            // A move's first outcome hangs on the node that the try began from, and each later one
            // on the node just added.
            const std::size_t parent = outcome.beginsMove ? from : nodes.size() - 1;
            addNode({.outcome = outcome, .parent = parent, .beat = nodes[parent].beat + 1});
        }
    }

    void addNode(const Node& node) {
        const Outcome& outcome = node.outcome;
        // Helpless nodes join the tree, as the way leads through them, but no place, so pick
        // cannot choose them. Having passed the last way-point overrides this.
        if (!outcome.helpless || outcome.stage == wayPoints.size()) {
            const std::tuple key{whole(outcome.hero.x / PLACE_SIZE),
                                 whole(outcome.hero.y / PLACE_SIZE), outcome.condition};
            // The size before the push is the index that this node is about to get.
            places[outcome.stage][key].nodes.push_back(nodes.size());
            front = std::max(front, outcome.stage);
        }
        nodes.push_back(node);
    }

    double costOf(std::size_t index) {
        const Node& node = nodes[index];
        return field(node.outcome.stage).from(node.outcome.hero) + COST_PER_BEAT * node.beat;
    }

    /// The earliest way into the most promising place; when that has been tried, any other.
    std::optional<std::size_t> pick(std::size_t stage) {
        Place* best = nullptr;
        std::size_t bestNode = 0;
        double bestCost = 0;
        for (auto& [key, place] : places[stage]) {
            // Commit can empty a place, which remains in the map.
            if (place.nodes.empty()) {
                continue;
            }
            const std::size_t earliest = std::ranges::min(
                place.nodes, {}, [&](std::size_t index) { return nodes[index].beat; });
            const double cost = costOf(earliest) + COST_PER_TRY * place.tries;
            if (!best || cost < bestCost) {
                best = &place;
                bestNode = earliest;
                bestCost = cost;
            }
        }
        if (!best) {
            return std::nullopt;
        }
        ++best->tries;
        // The earliest node gets its plain moves first; after that, chance picks among all that
        // share the place, which may differ in speed or timing.
        return nodes[bestNode].tried ? best->nodes[dice() % best->nodes.size()] : bestNode;
    }

    std::size_t bestNode() {
        std::optional<std::size_t> best;
        for (const auto& [key, place] : places[front]) {
            for (const std::size_t index : place.nodes) {
                best = !best || costOf(index) < costOf(*best) ? index : *best;
            }
        }
        return best.value_or(root);
    }

    /// Really plays the best run up to where the stretch before the present one begins, so that
    /// each try has less to replay.
    void commit() {
        // Waits until the front is two stages past the root, so that the stage before the front
        // can still be varied.
        if (front < nodes[root].outcome.stage + 2) {
            return;
        }
        std::size_t target = bestNode();
        // Climbs the best run to its first node at stage front - 1. If a single beat went from
        // stage 3 to 5, the node found is already at the front, and its parent is taken instead.
        while (nodes[nodes[target].parent].outcome.stage + 1 >= front) {
            target = nodes[target].parent;
        }
        target = nodes[target].outcome.stage == front ? nodes[target].parent : target;
        if (target == root) {
            return;
        }
        // Outside any undoing, so there is no way back behind the new root.
        replay(target);
        root = target;
        for (std::size_t index = 0; index < nodes.size(); ++index) {
            // One pass is enough, because a parent has been settled before its children come up.
            nodes[index].reachable =
                index == root || (index > root && nodes[nodes[index].parent].reachable);
        }
        for (auto& stage : places) {
            for (auto& [key, place] : stage) {
                // Nodes off the new root's branch can no longer be replayed, so pick must not see
                // them. They stay in the node list, which keeps the indexes valid.
                std::erase_if(place.nodes,
                              [&](std::size_t index) { return !nodes[index].reachable; });
            }
        }
    }

    std::vector<Keys> keysBetween(std::size_t from, std::size_t to) const {
        std::vector<Keys> keys;
        // The first node must be an ancestor of the second, or the walk up would not end.
        for (; to != from; to = nodes[to].parent) {
            keys.push_back(nodes[to].outcome.keys);
        }
        std::ranges::reverse(keys);
        return keys;
    }

    void replay(std::size_t to) {
        for (const Keys keys : keysBetween(root, to)) {
            driver.frames(FRAMES_PER_BEAT, keys);
        }
    }

    Driver& driver;
    Level& level;
    const std::vector<WayPoint>& wayPoints;
    const SearchOptions& options;
    std::mt19937 dice;

    /// A parent comes before its children.
    std::vector<Node> nodes;
    /// The node that the game is at.
    std::size_t root = 0;
    /// The most way-points that any node has passed.
    std::size_t front = 0;
    // By stage.
    std::vector<std::map<std::tuple<int, int, int>, Place>> places;
    // Counts the tries made while a stage was the front, including those that began one stage
    // earlier.
    std::vector<int> effort;
    std::map<std::size_t, DistanceField> fields;
};

}  // namespace

// The driver is left at the last committed node, not at the end of the route returned.
Route findRoute(Driver& driver, const std::vector<WayPoint>& wayPoints,
                const SearchOptions& options) {
    return Search(driver, wayPoints, options).run();
}

}  // namespace morvane
