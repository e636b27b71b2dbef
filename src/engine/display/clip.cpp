/*
 * Builds clips from symbols and runs their timelines. `instantiate` enters frame 1, and from then
 * on `advanceAll` moves the playing clips a frame at a time. Entering a frame first lays out the
 * children that the symbol places in it, then runs the frame's script. `placed` remembers the
 * child made for each placement, apart from `childList`, which holds what is on display and which
 * scripts may change. Painting goes through that list from bottom to top, and hit testing from top
 * to bottom.
 */
#include "engine/display/clip.h"

#include <algorithm>
#include <set>
#include <utility>

#include "engine/assets/library.h"
#include "engine/assets/symbol.h"
#include "engine/render/painter.h"
#include "engine/render/symbol_painting.h"

namespace morvane {
namespace {

/// The playing clips, in the order in which they started; a stopped one leaves a null behind.
/// Never destroyed, because clips held in static storage may outlive any other static.
std::vector<Clip*>& playingClips() {
    static auto* clips = new std::vector<Clip*>;
    return *clips;
}

// Adds one field for the whole text, or else a clip per character, named `letter1`, `letter2` and
// so on, so that they can be moved one by one. Spaces get no clip and no number but take up room:
// in "A B" the B is `letter2`.
void addText(Clip& clip, const Symbol::Text& text) {
    TextStyle style = text.style;
    style.font = &library::symbol(text.fontName).font();
    if (!text.asLetters) {
        clip.addChild(std::make_shared<TextField>(style, text.content));
        return;
    }
    constexpr double LETTER_Y = -7;  // the middle of a heading's wave
    int x = lineStart(style, text.content);
    int count = 0;
    // The line's start has already been worked out from the real alignment; from here on each
    // letter is placed by its left edge.
    style.align = TextAlign::Left;
    for (const char character : text.content) {
        if (character != ' ') {
            const ClipPtr letter = makeClip();
            letter->name = "letter" + std::to_string(++count);
            letter->placeAt(x, LETTER_Y);
            letter->addChild(std::make_shared<TextField>(style, std::string(1, character)));
            clip.addChild(letter);
        }
        x += style.font->glyph(character).advance;
    }
}

/// The frame that a child shows `elapsed` frames after it came in.
int frameAfter(const Placement& placement, int elapsed) {
    return (placement.start - 1 + elapsed) % placement.symbol().frames + 1;
}

ClipPtr makeChild(const Placement& placement) {
    ClipPtr child = Clip::instantiate(placement.symbol());
    child->name = placement.name;
    child->setPosition(placement.at);
    child->scaleX = placement.scale.x;
    child->scaleY = placement.scale.y;
    child->rotation = placement.rotation;
    child->alpha = placement.alpha;
    child->visible = placement.visible;
    child->blendMode = placement.blend;
    // `gotoAndPlay` would set a stopped child going, so one that isn't playing is only moved to
    // its frame.
    if (placement.start != 1 && child->isPlaying()) {
        child->gotoAndPlay(frameAfter(placement, 0));
    } else if (placement.start != 1) {
        child->gotoAndStop(frameAfter(placement, 0));
    }
    return child;
}

// A symbol described in place has no name, so the clip's own name is used instead.
AssetError missingChild(const Clip& clip, std::string_view path) {
    const std::string& owner = clip.symbolName().empty() ? clip.name : clip.symbolName();
    return AssetError("the clip " + owner + " has no child " + std::string(path) + " in frame " +
                      std::to_string(clip.currentFrame()));
}

void decodePicturesOf(const Symbol& symbol, std::set<const Symbol*>& done) {
    // Symbols already visited are skipped, so one used in many places is walked once.
    if (!done.insert(&symbol).second) {
        return;
    }
    if (symbol.picture) {
        // The set drops repeated cels, and 0 stands for no cel.
        for (const int number : std::set(symbol.sequence.begin(), symbol.sequence.end())) {
            if (number != 0) {
                symbol.picture->cel(number);
            }
        }
    }
    for (const Placement& placement : symbol.children) {
        decodePicturesOf(placement.symbol(), done);
    }
}

// Walks the children on display as well as the symbols' placements: the first finds what code has
// added, the second what comes in only in later frames.
void decodePicturesIn(const DisplayObject& object, std::set<const Symbol*>& done) {
    if (const auto* field = dynamic_cast<const TextField*>(&object); field && field->style.font) {
        field->style.font->picture().cel(1);
    }
    const auto* clip = dynamic_cast<const Clip*>(&object);
    if (!clip) {
        return;
    }
    if (clip->symbol()) {
        decodePicturesOf(*clip->symbol(), done);
    }
    for (const DisplayPtr& child : clip->children()) {
        decodePicturesIn(*child, done);
    }
}

}  // namespace

ClipPtr makeClip() {
    return std::make_shared<Clip>();
}

void decodePicturesIn(const DisplayObject& root) {
    std::set<const Symbol*> done;
    decodePicturesIn(root, done);
}

// The clip keeps a bare pointer to `symbol`, which must outlive it. Text is added before the first
// layout, so that placed children go above it, and playing starts before frame 1 is entered, so
// that its script can still stop the clip.
ClipPtr Clip::instantiate(const Symbol& symbol) {
    ClipPtr clip = makeClip();
    clip->source = &symbol;
    clip->placed.resize(symbol.children.size());
    if (symbol.text) {
        addText(*clip, *symbol.text);
    }
    if (symbol.play != Symbol::Play::Stop) {
        clip->play();
    }
    clip->enterFrame(1);
    return clip;
}

// Others may still hold the children, and the list of playing clips holds a bare pointer to this
// one; neither may be left pointing here.
Clip::~Clip() {
    stop();
    for (const DisplayPtr& child : childList) {
        child->owner = nullptr;
    }
}

const std::string& Clip::symbolName() const {
    static const std::string NONE;
    return source ? source->name : NONE;
}

void Clip::addChild(DisplayPtr child) {
    addChildAt(std::move(child), numChildren());
}

void Clip::addChildAt(DisplayPtr child, int index) {
    // Taken out first, so `index` counts without the child even if it was already here. When
    // `addChild` moves the lowest of three to the top, it asks for 3, and the clamp makes that 2.
    child->removeFromParent();
    child->owner = this;
    childList.insert(childList.begin() + std::clamp(index, 0, numChildren()), std::move(child));
}

void Clip::removeChild(DisplayObject& child) {
    if (child.owner == this) {
        const auto at = childList.begin() + getChildIndex(child);
        // The list may hold the last reference; without this one the child could be destroyed
        // before its owner is cleared below.
        const DisplayPtr lastReference = std::move(*at);
        childList.erase(at);
        child.owner = nullptr;
    }
}

std::vector<DisplayPtr> Clip::takeChildren() {
    for (const DisplayPtr& child : childList) {
        child->owner = nullptr;
    }
    // `placed` keeps its references, so the timeline doesn't make these children anew while their
    // span lasts.
    return std::exchange(childList, {});
}

void Clip::setChildIndex(DisplayObject& child, int index) {
    if (child.owner != this) {
        return;
    }
    const auto from = childList.begin() + getChildIndex(child);
    const auto to = childList.begin() + std::clamp(index, 0, numChildren() - 1);
    // Moves the child and keeps the others in order: in A B C D, moving A to 2 gives B C A D.
    if (from < to) {
        std::rotate(from, from + 1, to + 1);
    } else {
        std::rotate(to, from, from + 1);
    }
}

// Returns -1 if the child is not in the list.
int Clip::getChildIndex(const DisplayObject& child) const {
    int index = numChildren() - 1;
    while (index >= 0 && childList[index].get() != &child) {
        --index;
    }
    return index;
}

// Follows a dotted path such as `panel.title` one name at a time. The first child with the name
// decides: if the rest isn't found below it, others of the same name are not tried.
DisplayObject* Clip::findChild(std::string_view path) const {
    const auto dot = path.find('.');
    const auto found = std::ranges::find_if(
        childList, [first = path.substr(0, dot)](const auto& c) { return c->name == first; });
    if (found == childList.end()) {
        return nullptr;
    }
    if (dot == std::string_view::npos) {
        return found->get();
    }
    const auto* inner = dynamic_cast<const Clip*>(found->get());
    return inner ? inner->findChild(path.substr(dot + 1)) : nullptr;
}

Clip& Clip::child(std::string_view path) const {
    // A child that is there but is no clip counts as missing too.
    auto* found = dynamic_cast<Clip*>(findChild(path));
    if (!found) {
        throw missingChild(*this, path);
    }
    return *found;
}

TextField& Clip::textField(std::string_view path) const {
    // A text symbol is a clip around its field.
    for (const DisplayPtr& inner : child(path).childList) {
        if (auto* field = dynamic_cast<TextField*>(inner.get())) {
            return *field;
        }
    }
    throw missingChild(*this, std::string(path) + " with a text");
}

int Clip::totalFrames() const {
    return source ? source->frames : 1;
}

void Clip::play() {
    // A clip without a source has one frame and so is never put on the list, which lets `advance`
    // use `source` unchecked.
    if (!isPlaying() && totalFrames() > 1) {
        playingSlot = static_cast<int>(playingClips().size());
        playingClips().push_back(this);
    }
}

void Clip::stop() {
    if (isPlaying()) {
        // The slot is cleared, not erased, so the other clips' slots stay right and a running
        // `advanceAll` doesn't skip one.
        playingClips()[playingSlot] = nullptr;
        playingSlot = -1;
    }
}

void Clip::gotoAndPlay(int target) {
    // Before the jump, so that a `stop` in the target frame's script has the last word.
    play();
    jumpTo(target);
}

void Clip::gotoAndStop(int target) {
    stop();
    jumpTo(target);
}

void Clip::advanceAll() {
    std::vector<Clip*>& clips = playingClips();
    // By index: clips that start meanwhile join the end of the list, and wait for the next frame.
    for (std::size_t slot = 0, count = clips.size(); slot < count; ++slot) {
        if (clips[slot]) {
            clips[slot]->advance();
        }
    }
    std::erase(clips, nullptr);
    // Erasing the nulls has moved the clips up, and `stop` needs their true places.
    int slot = 0;
    for (Clip* clip : clips) {
        clip->playingSlot = slot++;
    }
}

// Past the last frame, a symbol that plays once stays there and stops; any other goes back to
// `loopFrom`, even one that stands still by default but was set playing.
void Clip::advance() {
    if (frame < source->frames) {
        enterFrame(frame + 1);
    } else if (source->play == Symbol::Play::Once) {
        stop();
    } else {
        jumpTo(source->loopFrom);
    }
}

void Clip::jumpTo(int target) {
    target = std::clamp(target, 1, totalFrames());
    // Jumping to the current frame does nothing: its script isn't run again.
    if (target != frame) {
        enterFrame(target);
    }
}

void Clip::enterFrame(int target) {
    frame = target;
    // Comes before the script, which can thus reach the children of its own frame.
    layOutFrame();
    if (const auto script = source->scripts.find(frame); script != source->scripts.end()) {
        // The script may drop the last other reference to this clip while it is still running.
        const DisplayPtr keepAlive = shared_from_this();
        script->second(*this);
    }
}

// A child is made when its span begins, kept while the span lasts, and dropped when the frame lies
// outside it. One that a script took off the display stays in `placed` and is not replaced until
// then.
void Clip::layOutFrame() {
    bool childrenCame = false;
    for (std::size_t index = 0; index < placed.size(); ++index) {
        const Placement& placement = source->children[index];
        ClipPtr& child = placed[index];
        if (!placement.existsIn(frame)) {
            if (child) {
                removeChild(*std::exchange(child, nullptr));
            }
            continue;
        }
        if (!child) {
            placeChild(index);
            childrenCame = true;
        }
        // Written anew at each frame entered, over whatever a script has set.
        for (const Track& track : placement.tracks) {
            (*child).*track.property = track.valueAt(frame);
        }
        if (placement.sync) {
            // A synced child doesn't run by itself but follows the parent: with a start of 1 and a
            // first frame of 5, it shows its frame 3 in the parent's frame 7.
            child->gotoAndStop(frameAfter(placement, frame - placement.firstFrame));
        }
    }
    // A second pass, because a mask may be placed later than the child it masks. All masks are set
    // again, since the newcomer may be one that others use. A mask absent from this frame throws.
    for (std::size_t index = 0; childrenCame && index < placed.size(); ++index) {
        if (const std::string& mask = source->children[index].mask;
            placed[index] && !mask.empty()) {
            placed[index]->setMask(child(mask));
        }
    }
}

void Clip::placeChild(std::size_t index) {
    // It goes right above the nearest earlier child of the timeline that is still here.
    int depth = source->text ? numChildren() : 0;
    for (std::size_t earlier = index; earlier-- > 0;) {
        // A script may have moved the earlier child to another clip, where its index would say
        // nothing about this one. If none is left, the new child goes to the bottom, or above the
        // text.
        if (placed[earlier] && placed[earlier]->owner == this) {
            depth = getChildIndex(*placed[earlier]) + 1;
            break;
        }
    }
    placed[index] = makeChild(source->children[index]);
    addChildAt(placed[index], depth);
}

bool Clip::showsPicture() const {
    return source && (source->fill || source->celAt(frame) != 0);
}

Rect Clip::localBounds() const {
    if (source && source->hasFixedSize) {
        return source->area;
    }
    Rect all = graphics.bounds().united(showsPicture() ? source->area : Rect{});
    for (const DisplayPtr& child : childList) {
        all = all.united(child->bounds());
    }
    return all;
}

bool Clip::isButton() const {
    return source && source->isButton;
}

DisplayObject* Clip::hitTest(Vec2 point) {
    // A button answers as a whole, and its children are never returned.
    if (isButton()) {
        return DisplayObject::hitTest(point);
    }
    for (int index = numChildren() - 1; index >= 0; --index) {
        DisplayObject& child = *childList[index];
        // The point is carried into the child's own coordinates, which can't be done if, say, a
        // scale is 0. Such a child is passed over.
        const Matrix toParent = child.transform();
        if (!child.visible || !child.touchEnabled || child.isMask() || !toParent.isInvertible()) {
            continue;
        }
        // Only the mask's bounds count here, not its shape.
        if (const DisplayPtr mask = child.mask(); mask && !mask->boundsIn(*this).contains(point)) {
            continue;
        }
        if (DisplayObject* hit = child.hitTest(toParent.inverted().apply(point))) {
            return hit;
        }
    }
    const bool onPicture = showsPicture() && source->area.contains(point);
    return onPicture || graphics.bounds().contains(point) ? this : nullptr;
}

// The symbol's own picture lies at the bottom, then the clip's graphics, then the children in list
// order, which is why `hitTest` goes through them backwards.
void Clip::paint(Painter& painter) const {
    if (showsPicture()) {
        paintSymbol(painter, *source, frame, {scaleX, scaleY});
    }
    painter.drawGraphics(graphics);
    for (const DisplayPtr& child : childList) {
        painter.draw(*child);
    }
}

// Unlike `localBounds`, this ignores a fixed size and covers what is really drawn. If a child
// gives no area, the clip gives none either. The children all draw on the same `budget`.
std::optional<Rect> Clip::contentArea(int& budget) const {
    // As `paintSymbol` draws it: a fill and a tiled or sliced picture keep to the area.
    Rect all = graphics.bounds();
    if (source && source->fill) {
        all = all.united(source->area);
    }
    if (source && source->celAt(frame) != 0) {
        all = all.united(source->slice ? source->area
                                       : Rect{source->celCorner.x, source->celCorner.y,
                                              static_cast<double>(source->picture->celWidth()),
                                              static_cast<double>(source->picture->celHeight())});
    }
    for (const DisplayPtr& child : childList) {
        if (!child->visible || child->isMask()) {
            continue;
        }
        std::optional<Rect> inner = child->paintedArea(budget);
        if (!inner) {
            return {};
        }
        if (child->glow) {
            // Grown before the transform, so the glow's margin is scaled along with the child.
            inner = inner->grown(child->glow->radius + 1);
        }
        all = all.united(child->transform().apply(*inner));
    }
    return all;
}

}  // namespace morvane
