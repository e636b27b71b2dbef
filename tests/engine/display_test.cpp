/*
 * Exercises the display layer on small symbols written as JSON: timelines and scripts, bounds
 * under transforms, error messages, touches and signals. The timeline tests advance clips tick by
 * tick and compare the frames reached. The touch tests share a fixture whose listeners write to
 * one log, so a single comparison covers what was heard, in what order, and what stayed silent.
 */
#include <gmock/gmock.h>

#include "engine/assets/symbol.h"
#include "engine/display/stage.h"
#include "support/sample_art.h"

namespace morvane {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

// The frame is read after each tick, so a fresh clip playing from frame 1 reports 2 first. The
// advance is static and not limited to `clip`.
std::vector<int> framesShown(const Clip& clip, int count) {
    std::vector<int> frames;
    for (; count > 0; --count) {
        Clip::advanceAll();
        frames.push_back(clip.currentFrame());
    }
    return frames;
}

TEST(Timeline, LoopsStopsAndClamps) {
    const std::pair<const char*, std::vector<int>> cases[] = {
        {R"({"A": {"frames": 3}})", {2, 3, 1, 2}},
        {R"({"A": {"frames": 3, "loopFrom": 2}})", {2, 3, 2, 3}},
        {R"({"A": {"frames": 3, "play": "once"}})", {2, 3, 3, 3}},
        {R"({"A": {"frames": 3, "play": "stop"}})", {1, 1, 1, 1}}};
    for (const auto& [json, frames] : cases) {
        const SampleArt art(json);
        const ClipPtr clip = art.make();
        EXPECT_EQ(framesShown(*clip, 4), frames) << json;
        // Beyond the three frames, 99 is clamped to 3 and stays there. Then 0 is clamped to 1, and
        // one tick of playing leads to 2, even for the symbol that starts out stopped.
        clip->gotoAndStop(99);
        EXPECT_THAT(framesShown(*clip, 1), ElementsAre(3));
        clip->gotoAndPlay(0);
        EXPECT_THAT(framesShown(*clip, 1), ElementsAre(2));
    }
}

TEST(Timeline, ChildrenKeepTheirIdentityWhileTheyExist) {
    const SampleArt art(R"({"A": {"children": [
        {"name": "late", "during": [3, 5], "frames": 9},
        {"name": "arm", "keys": [{"frame": 1, "x": 0}, {"frame": 5, "x": 40}]}]}})");
    const ClipPtr clip = art.make();
    Clip& arm = clip->child("arm");
    // The keys move only x, so a y set from code has to survive them.
    arm.y = 7;
    EXPECT_THAT([&] { clip->child("late"); }, ThrowsMessage<AssetError>(HasSubstr("late")));

    // Three ticks lead from frame 1 to 4, three quarters of the way from x 0 to 40, hence 30. The
    // late child came in on frame 3, so it is on its own frame 2; being listed first, it lies
    // below the arm that was there before it.
    framesShown(*clip, 3);
    EXPECT_EQ(&clip->child("arm"), &arm);
    EXPECT_EQ(arm.position(), (Vec2{30, 7}));
    EXPECT_EQ(clip->getChildIndex(clip->child("late")), 0);
    EXPECT_EQ(clip->child("late").currentFrame(), 2);

    // Four more ticks pass frames 5, 1 and 2 and end on 3, where the child has just come back.
    framesShown(*clip, 4);
    EXPECT_EQ(clip->child("late").currentFrame(), 1) << "it starts afresh on the second round";
}

TEST(Timeline, AScriptMayJumpToItsOwnFrameOrDropItsClip) {
    const SampleArt art(R"({"A": {"frames": 4}})");
    int runs = 0;
    // The jump leads to the frame whose script is running and must not run it again, so `runs`
    // stays at 1.
    art.symbols[0]->scripts[2] = [&](Clip& clip) {
        ++runs;
        clip.gotoAndPlay(2);
    };
    art.symbols[0]->scripts[3] = [](Clip& clip) {
        // The test keeps no pointer to this clip, so the `stop` after the removal needs the clip
        // to stay alive until its script returns.
        clip.removeFromParent();
        clip.stop();
    };
    const ClipPtr parent = makeClip();
    parent->addChild(art.make());
    framesShown(*parent, 3);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(parent->numChildren(), 0);
}

TEST(DisplayObject, SizeAndBoundsFollowTheTransform) {
    const SampleArt art(R"({"A": {"size": [40, 10], "origin": "center"}})");
    const ClipPtr outer = makeClip();
    const ClipPtr middle = makeClip();
    const ClipPtr box = art.make();
    outer->addChild(middle);
    middle->addChild(box);
    // The fractions are cut towards zero, which puts the centre at (100, 0). The box, 80 by 10
    // once widened, stands upright after the turn: it spans 95 to 105 across and -40 to 40 down.
    middle->placeAt(100.9, -0.9);
    box->setWidth(80);
    box->rotation = 90;
    EXPECT_EQ(middle->width(), 10);
    EXPECT_EQ(box->boundsIn(*outer), (Rect{95, -40, 10, 80}));
}

TEST(SymbolFile, NamesWhatIsWrong) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"A": {"picture": "nothing"}})", "nothing.png"},
        {R"({"A": {"picture": "strip", "cel": [2, 2], "sequence": "1-4"}})", "no cel 1-4"},
        {R"({"A": {"picture": "strip", "cel": [4, 2]}})", "no whole number of cels"},
        {R"({"Odd": {"colour": 1}})", "symbol Odd: unknown field"},
        {R"({"A": {"children": [{"symbol": "Nobody"}]}})", "no symbol Nobody"}};
    for (const auto& [json, message] : cases) {
        // Reading and making share one lambda, so the error may come from either step.
        EXPECT_THAT([text = json] { SampleArt(text).make(); },
                    ThrowsMessage<AssetError>(HasSubstr(message)));
    }
}

class Touch : public testing::Test {
protected:
    Touch() {
        stage->addChild(screen);
        listen(*stage, TouchType::Tap, "stage tap");
        listen(screen->child("button"), TouchType::Tap, "click");
        listen(screen->child("pad"), TouchType::Begin, "pad begin");
        listen(screen->child("pad"), TouchType::End, "pad end");
        listen(screen->child("pad"), TouchType::Out, "pad out");
    }

    void listen(DisplayObject& object, TouchType type, const char* note) {
        listeners.push_back(object.on(type, [this, note](auto&) { heard.emplace_back(note); }));
    }

    void drag(int finger, Vec2 from, Vec2 to) {
        stage->touchBegin(finger, from);
        stage->touchMove(finger, to);
        stage->touchEnd(finger, to);
    }

    // The button covers 0 to 10 across, the pad's two squares 20 to 40. The panel lies over both
    // but starts out invisible. `screen` is made from `art`, so `art` must be declared first.
    const SampleArt art{R"({"Screen": {"children": [
        {"name": "button", "button": true, "frames": 2, "size": [10, 10]},
        {"name": "pad", "at": [20, 0], "children": [
            {"fill": "#ffffff", "size": [10, 10], "repeat": {"count": 2, "step": [10, 0]}}]},
        {"name": "panel", "fill": "#ffffff", "size": [99, 99], "alpha": 0, "visible": false}]}})"};
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(100, 100);
    ClipPtr screen = art.make();
    std::vector<Subscription> listeners;
    std::vector<std::string> heard;
};

// Finger 1 slides from one square of the pad to the other, which is not yet leaving it; only the
// move to 55 is. Meanwhile finger 2 taps the button, which shows frame 2 while pressed, and the
// tap reaches the stage after the button.
TEST_F(Touch, FingersAreFollowedApart) {
    stage->touchBegin(1, {25, 5});
    stage->touchBegin(2, {5, 5});
    EXPECT_EQ(screen->child("button").currentFrame(), 2);
    stage->touchMove(1, {35, 5});
    stage->touchEnd(2, {6, 5});
    stage->touchMove(1, {55, 5});
    EXPECT_THAT(heard, ElementsAre("pad begin", "click", "stage tap", "pad out"));
    EXPECT_EQ(screen->child("button").currentFrame(), 1);
}

// If press and release hit different things, not even the stage hears a tap.
TEST_F(Touch, SlidingOnOrOffAButtonIsNoTap) {
    drag(1, {5, 5}, {70, 70});
    drag(1, {70, 70}, {5, 5});
    EXPECT_THAT(heard, ElementsAre());
}

TEST_F(Touch, AClearPanelOnTopBlocksButtonsButNotTheStage) {
    // Visible with alpha 0, the panel still catches touches; while invisible it let them through.
    screen->child("panel").visible = true;
    drag(1, {5, 5}, {5, 5});
    EXPECT_THAT(heard, ElementsAre("stage tap"));
}

TEST(Signal, SurvivesListenersThatComeAndGoDuringDispatch) {
    Signal<> signal;
    std::string order;
    Subscription first;
    Subscription second;
    Subscription late;
    // The first round gives only "a": the second listener is cancelled before its turn, and the
    // late one has to wait for the next round, which adds "c". The lambda also goes on after
    // cancelling itself, so its captures must last until it returns.
    first = signal.subscribe([&] {
        first.cancel();
        second.cancel();
        late = signal.subscribe([&] { order += 'c'; });
        order += 'a';
    });
    second = signal.subscribe([&] { order += 'b'; });
    signal.emit();
    signal.emit();
    EXPECT_EQ(order, "ac");
    EXPECT_EQ(signal.listenerCount(), 1);
}

}  // namespace
}  // namespace morvane
