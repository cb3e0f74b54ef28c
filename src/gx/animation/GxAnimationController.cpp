/*
 * Keeps a sprite's named animations in a map keyed by name, along with one current animation and
 * an optional prerotated animation. update advances the current animation. Its frame changes come
 * back through set_curIndex to set_frameIndex, which sets the sprite's frame and fires the
 * callback. The add and append helpers turn atlas frame names, string indices, parsed numbers or
 * name prefixes into positions in the sprite's frame list. Building by prefix sorts frames by the
 * number between prefix and postfix, using static lengths that byPrefixHelper sets just before
 * each sort.
 */
#include "gx/animation/GxAnimationController.h"

#include <algorithm>
#include <cctype>

#include "gx/GxSprite.h"
#include "gx/animation/GxPrerotatedAnimation.h"
#include "gx/util/GxRandom.h"
#include "gx/system/layer/frames/GxSpriteFrames.h"
#include "gx/system/layer/frames/GxFrame.h"
#include "gx/util/loaders/CachedGraphics.h"

namespace gx {

std::optional<int32_t> parseFrameNumber(const std::string& text) {
    size_t i = 0;
    // Hex digits are masked to 32 bits as they are read, so "0xFFFFFFFF" wraps to -1 and "0xFF"
    // gives 255.
    if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        int64_t v = 0;
        size_t start = 2;
        i = start;
        while (i < text.size() && std::isxdigit(static_cast<unsigned char>(text[i]))) {
            char c = text[i];
            int d = std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : (std::tolower(c) - 'a' + 10);
            v = (v * 16 + d) & 0xFFFFFFFF;
            ++i;
        }
        if (i == start) return 0;  // "0x" alone still read the leading zero
        return static_cast<int32_t>(static_cast<uint32_t>(v));
    }
    bool neg = false;
    // A lone sign with no digits after it gives none.
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        neg = text[i] == '-';
        ++i;
    }
    size_t start = i;
    int64_t v = 0;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
        // Decimal digits wrap the same way. Characters after the digits are ignored, so "12a"
        // gives 12 and "-7" gives -7.
        v = (v * 10 + (text[i] - '0')) & 0xFFFFFFFF;
        ++i;
    }
    if (i == start) return std::nullopt;
    int32_t r = static_cast<int32_t>(static_cast<uint32_t>(v));
    return neg ? -r : r;
}

namespace {
bool startsWith(const std::string& s, const std::string& p) { return s.compare(0, p.size(), p) == 0; }
bool endsWith(const std::string& s, const std::string& p) {
    return s.size() >= p.size() && s.compare(s.size() - p.size(), p.size(), p) == 0;
}
} // namespace

// Animations held elsewhere must not reach back into a controller that is gone.
GxAnimationController::~GxAnimationController() {
    for (auto& [name, anim] : _animations)
        if (anim && anim->parent == this) anim->parent = nullptr;
    if (_prerotated && _prerotated->parent == this) _prerotated->parent = nullptr;
}

bool GxAnimationController::hasAtlasData() {
    return _sprite && _sprite->cachedGraphics && _sprite->cachedGraphics->data;
}

int32_t GxAnimationController::frameSortFunction(const Ref<GxFrame>& a, const Ref<GxFrame>& b) {
    auto number = [](const std::string& name) {
        // Only the part between prefix and postfix is read. For example, a prefix of 3, a postfix
        // of 4 and "run12.png" leave "12", so the number is 12. A name too short for both, or a
        // middle part with no digits, counts as 0.
        int32_t len = static_cast<int32_t>(name.size()) - prefixLength - postfixLength;
        if (len <= 0 || prefixLength > static_cast<int32_t>(name.size())) return 0;
        auto n = parseFrameNumber(name.substr(static_cast<size_t>(prefixLength), static_cast<size_t>(len)));
        return n ? *n : 0;
    };
    int32_t na = number(a->name), nb = number(b->name);
    // Three-way result: 1, -1 or 0, like a comparator's sign.
    if (na > nb) return 1;
    if (nb > na) return -1;
    return 0;
}

void GxAnimationController::update() {
    // The prerotated animation only follows the sprite's angle while no named animation is
    // current.
    if (_curAnim) _curAnim->update();
    else if (_prerotated && _sprite) _prerotated->set_angle(_sprite->angle);
}

GxAnimationController& GxAnimationController::copyFrom(GxAnimationController& Controller) {
    // Clears this controller first, so its old animations never survive a copy.
    destroyAnimations();
    // Copy the map first: add() may replace entries when both are the same controller.
    auto others = Controller._animations;
    for (auto& [name, anim] : others) {
        // The source's own frame list is passed on, so the copies share it. add also trims, from
        // that shared list, entries past this sprite's frame count.
        if (anim) add(name, anim->_frames, anim->frameRate, anim->looped);
    }
    // The prerotated animation is rebuilt from this controller's sprite, not copied.
    if (Controller._prerotated) createPrerotated();
    // Replays the source's current animation by name without forcing, then matches its frame
    // index.
    if (auto name = Controller.get_name()) set_name(name);
    set_frameIndex(Controller.frameIndex);
    return *this;
}

void GxAnimationController::createPrerotated(GxAnimationController* Controller) {
    // Clears named and prerotated animations, so the two never coexist after this call.
    destroyAnimations();
    GxAnimationController* c = Controller ? Controller : this;
    double baked = c->_sprite ? c->_sprite->bakedRotationAngle : 0;
    // With no positive step the controller is left with neither kind of animation.
    if (baked <= 0) return;  // never made without a positive step
    _prerotated = std::make_shared<GxPrerotatedAnimation>(c, baked);
}

void GxAnimationController::destroyAnimations() {
    clearAnimations();
    clearPrerotated();
}

void GxAnimationController::destroy() {
    // Once the sprite pointer is null, get_frames returns 0 and every frame lookup fails.
    destroyAnimations();
    _animations.clear();
    callback = nullptr;
    _sprite = nullptr;
}

void GxAnimationController::clearPrerotated() {
    if (_prerotated) _prerotated->destroy();
    _prerotated = nullptr;
}

void GxAnimationController::clearAnimations() {
    // Moving the map out leaves _animations empty while each destroy runs. clear() makes the
    // moved-from state definite.
    auto anims = std::move(_animations);
    _animations.clear();
    for (auto& [name, anim] : anims) {
        if (anim) anim->destroy();
    }
    // Any current animation was in the map or has now lost its owner, so it is dropped too.
    _curAnim = nullptr;
}

Ref<GxAnimation> GxAnimationController::get(const std::string& Name) {
    auto it = _animations.find(Name);
    // Null for an unknown name.
    return it == _animations.end() ? nullptr : it->second;
}

void GxAnimationController::add(const std::string& Name, const Ref<GxFrameList>& Frames, int32_t FrameRate,
                                bool Looped) {
    if (!Frames) return;
    const int32_t n = get_frames();
    // Entries past the sprite's frames go, in the caller's own list.
    Frames->erase(std::remove_if(Frames->begin(), Frames->end(), [n](int32_t f) { return f >= n; }), Frames->end());
    // An all-invalid list adds nothing and leaves any animation of the same name in place.
    // Otherwise an existing entry of that name is replaced.
    if (Frames->empty()) return;
    _animations[Name] = std::make_shared<GxAnimation>(this, Name, Frames, FrameRate, Looped);
}

void GxAnimationController::append(const std::string& Name, const std::vector<int32_t>& Frames) {
    Ref<GxAnimation> anim = get(Name);
    if (!anim || !anim->_frames) return;
    const int32_t n = get_frames();
    // The list is shared, so clones and copies made from this animation see the appended frames
    // too.
    for (int32_t f : Frames) {
        if (f < n) anim->_frames->push_back(f);
    }
}

void GxAnimationController::addByNames(const std::string& Name, const std::vector<std::string>& FrameNames,
                                       int32_t FrameRate, bool Looped) {
    // Every atlas-based builder needs loaded atlas data and silently does nothing without it.
    if (!hasAtlasData()) return;
    auto list = std::make_shared<GxFrameList>();
    byNamesHelper(*list, FrameNames);
    // Names that match no frame are skipped. If none match, no animation is added.
    if (!list->empty()) _animations[Name] = std::make_shared<GxAnimation>(this, Name, list, FrameRate, Looped);
}

void GxAnimationController::appendByNames(const std::string& Name, const std::vector<std::string>& FrameNames) {
    Ref<GxAnimation> anim = get(Name);
    if (!anim || !hasAtlasData()) return;
    byNamesHelper(*anim->_frames, FrameNames);
}

void GxAnimationController::addByStringIndices(const std::string& Name, const std::string& Prefix,
                                               const std::vector<std::string>& Indices, const std::string& Postfix,
                                               int32_t FrameRate, bool Looped) {
    if (!hasAtlasData()) return;
    auto list = std::make_shared<GxFrameList>();
    // Builds exact names, e.g. "idle_" + "01" + ".png". The zero padding must match, unlike
    // addByIndices, which compares parsed numbers.
    byStringIndicesHelper(*list, Prefix, Indices, Postfix);
    if (!list->empty()) _animations[Name] = std::make_shared<GxAnimation>(this, Name, list, FrameRate, Looped);
}

void GxAnimationController::appendByStringIndices(const std::string& Name, const std::string& Prefix,
                                                  const std::vector<std::string>& Indices,
                                                  const std::string& Postfix) {
    Ref<GxAnimation> anim = get(Name);
    if (!anim || !hasAtlasData()) return;
    byStringIndicesHelper(*anim->_frames, Prefix, Indices, Postfix);
}

void GxAnimationController::addByIndices(const std::string& Name, const std::string& Prefix,
                                         const std::vector<int32_t>& Indices, const std::string& Postfix,
                                         int32_t FrameRate, bool Looped) {
    if (!hasAtlasData()) return;
    auto list = std::make_shared<GxFrameList>();
    byIndicesHelper(*list, Prefix, Indices, Postfix);
    if (!list->empty()) _animations[Name] = std::make_shared<GxAnimation>(this, Name, list, FrameRate, Looped);
}

void GxAnimationController::appendByIndices(const std::string& Name, const std::string& Prefix,
                                            const std::vector<int32_t>& Indices, const std::string& Postfix) {
    Ref<GxAnimation> anim = get(Name);
    if (!anim || !hasAtlasData()) return;
    byIndicesHelper(*anim->_frames, Prefix, Indices, Postfix);
}

int32_t GxAnimationController::findSpriteFrame(const std::string& Prefix, int32_t Index, const std::string& Postfix) {
    if (!_sprite || !_sprite->framesData) return -1;
    const auto& frames = _sprite->framesData->frames;
    const int32_t n = get_frames();
    // Scans at most the sprite's frame count. The first frame in list order whose middle part
    // parses to Index wins, so "walk3.png" and "walk003.png" both match 3.
    for (int32_t i = 0; i < n && i < static_cast<int32_t>(frames.size()); ++i) {
        const std::string& name = frames[static_cast<size_t>(i)]->name;
        // The length check keeps a prefix and postfix that overlap in a short name from being read
        // as a match.
        if (startsWith(name, Prefix) && endsWith(name, Postfix) && name.size() >= Prefix.size() + Postfix.size()) {
            auto num = parseFrameNumber(name.substr(Prefix.size(), name.size() - Prefix.size() - Postfix.size()));
            if (num && *num == Index) return i;
        }
    }
    return -1;
}

void GxAnimationController::addByPrefix(const std::string& Name, const std::string& Prefix, int32_t FrameRate,
                                        bool Looped) {
    if (!hasAtlasData()) return;
    std::vector<Ref<GxFrame>> found;
    findByPrefix(found, Prefix);
    // No frame starts with the prefix, so no animation is created.
    if (found.empty()) return;
    auto list = std::make_shared<GxFrameList>();
    byPrefixHelper(*list, found, Prefix);
    if (!list->empty()) _animations[Name] = std::make_shared<GxAnimation>(this, Name, list, FrameRate, Looped);
}

void GxAnimationController::appendByPrefix(const std::string& Name, const std::string& Prefix) {
    Ref<GxAnimation> anim = get(Name);
    if (!anim || !hasAtlasData()) return;
    std::vector<Ref<GxFrame>> found;
    findByPrefix(found, Prefix);
    if (!found.empty()) byPrefixHelper(*anim->_frames, found, Prefix);
}

void GxAnimationController::play(const std::optional<std::string>& AnimName, bool Force, int32_t Frame) {
    // A missing name stops the current animation and leaves no animation current. The shown frame
    // stays as it is.
    if (!AnimName) {
        if (_curAnim) _curAnim->stop();
        _curAnim = nullptr;
        return;
    }
    Ref<GxAnimation> anim = get(*AnimName);
    // An unknown name changes nothing, and the current animation keeps running.
    if (!anim) return;
    // Playing the same name again is not a stop. The animation's own play then resumes it unless
    // Force is set.
    if (_curAnim && _curAnim->name != *AnimName) _curAnim->stop();
    _curAnim = anim;
    anim->play(Force, Frame);
}

void GxAnimationController::pause() {
    if (_curAnim) _curAnim->paused = true;
}

void GxAnimationController::resume() {
    if (_curAnim) _curAnim->paused = false;
}

void GxAnimationController::randomFrame() {
    if (_curAnim) _curAnim->stop();
    _curAnim = nullptr;
    // Stops any animation first, so the random frame is not overwritten on the next update.
    set_frameIndex(GxRandom::intRanged(0, get_frames() - 1));
}

void GxAnimationController::fireCallback() {
    if (!callback) return;
    std::optional<std::string> name;
    // The callback gets the animation's own frame number when one is current, otherwise the frame
    // index. Its last argument is always the frame index.
    if (_curAnim) name = _curAnim->name;
    // Copy: the callback may replace itself.
    Callback cb = callback;
    cb(name, _curAnim ? _curAnim->curFrame : frameIndex, frameIndex);
}

void GxAnimationController::byNamesHelper(GxFrameList& AddTo, const std::vector<std::string>& FrameNames) {
    if (!_sprite || !_sprite->framesData) return;
    for (const auto& name : FrameNames) {
        auto it = _sprite->framesData->framesHash.find(name);
        // Output follows the order of FrameNames, keeping duplicates. Names missing from the hash
        // are skipped.
        if (it != _sprite->framesData->framesHash.end()) AddTo.push_back(getFrameIndex(it->second));
    }
}

void GxAnimationController::byStringIndicesHelper(GxFrameList& AddTo, const std::string& Prefix,
                                                  const std::vector<std::string>& Indices,
                                                  const std::string& Postfix) {
    std::vector<std::string> names;
    for (const auto& s : Indices) names.push_back(Prefix + s + Postfix);
    byNamesHelper(AddTo, names);
}

void GxAnimationController::byIndicesHelper(GxFrameList& AddTo, const std::string& Prefix,
                                            const std::vector<int32_t>& Indices, const std::string& Postfix) {
    for (int32_t index : Indices) {
        // A number that no frame name carries is skipped.
        int32_t i = findSpriteFrame(Prefix, index, Postfix);
        if (i != -1) AddTo.push_back(i);
    }
}

void GxAnimationController::byPrefixHelper(GxFrameList& AddTo, std::vector<Ref<GxFrame>>& Frames,
                                           const std::string& Prefix) {
    if (Frames.empty()) return;
    const std::string& first = Frames[0]->name;
    // The postfix is taken from the first frame only, from its first '.' after the prefix. For
    // example, "walk0003.png" with prefix "walk" gives ".png", and a name without a dot gives an
    // empty postfix.
    size_t dot = first.find('.', Prefix.size());
    std::string postfix = dot == std::string::npos ? "" : first.substr(dot);
    // The sort reads these statics, so they must be set before sorting.
    prefixLength = static_cast<int32_t>(Prefix.size());
    postfixLength = static_cast<int32_t>(postfix.size());
    // Stable, so frames with equal numbers keep their list order.
    std::stable_sort(Frames.begin(), Frames.end(),
                     [](const Ref<GxFrame>& a, const Ref<GxFrame>& b) { return frameSortFunction(a, b) < 0; });
    // The caller's Frames vector is reordered in place before its indices are added.
    for (const auto& f : Frames) AddTo.push_back(getFrameIndex(f));
}

void GxAnimationController::findByPrefix(std::vector<Ref<GxFrame>>& AnimFrames, const std::string& Prefix) {
    if (!_sprite || !_sprite->framesData) return;
    for (const auto& f : _sprite->framesData->frames) {
        // Keeps the order of the sprite's frame list.
        if (f && startsWith(f->name, Prefix)) AnimFrames.push_back(f);
    }
}

int32_t GxAnimationController::set_frameIndex(int32_t Frame) {
    // Without frame data, only the number is stored. No frame is set and no callback fires.
    if (!_sprite || !_sprite->framesData) {
        frameIndex = Frame;
        return frameIndex;
    }
    const int32_t n = get_frames();
    if (n <= 0) {
        // No frame to show: only the number is kept.
        frameIndex = Frame;
        return frameIndex;
    }
    // Wraps large indices, e.g. 12 with 5 frames gives 2. The remainder keeps a negative sign, so
    // -1 stays -1, which lies outside the list and gives the sprite a null frame.
    Frame = Frame % n;
    // An unchanged index neither resets the sprite's frame nor fires the callback.
    if (Frame == frameIndex) return frameIndex;
    const auto& frames = _sprite->framesData->frames;
    Ref<GxFrame> f = (Frame >= 0 && Frame < static_cast<int32_t>(frames.size())) ? frames[static_cast<size_t>(Frame)]
                                                                                 : nullptr;
    _sprite->set_frame(f);
    frameIndex = Frame;
    fireCallback();
    return frameIndex;
}

std::string GxAnimationController::get_frameName() {
    return _sprite && _sprite->frame ? _sprite->frame->name : std::string();
}

void GxAnimationController::set_frameName(const std::string& Value) {
    if (!_sprite || !_sprite->framesData) return;
    auto it = _sprite->framesData->framesHash.find(Value);
    // Unknown names are ignored.
    if (it == _sprite->framesData->framesHash.end()) return;
    if (_curAnim) {
        // The current animation is stopped so it does not move the sprite off the named frame.
        _curAnim->stop();
        _curAnim = nullptr;
    }
    set_frameIndex(getFrameIndex(it->second));
}

std::optional<std::string> GxAnimationController::get_name() {
    if (!_curAnim) return std::nullopt;
    return _curAnim->name;
}

// Never forces, so naming the animation that is already current resumes it rather than restarting
// it.
void GxAnimationController::set_name(const std::optional<std::string>& AnimName) { play(AnimName, false, 0); }

Ref<GxAnimation> GxAnimationController::get_curAnim() {
    // Reports an animation only while it can still advance, that is, with a positive delay and
    // either looped or unfinished. A paused one still counts, but a stopped or finished one-shot
    // reads as none.
    if (_curAnim && _curAnim->delay > 0 && (_curAnim->looped || !_curAnim->finished)) return _curAnim;
    return nullptr;
}

Ref<GxAnimation> GxAnimationController::set_curAnim(const Ref<GxAnimation>& Anim) {
    // A new animation stops the old one and is played without forcing. Passing null or the same
    // animation only assigns it, so null drops the current one without stopping it.
    if (Anim && Anim != _curAnim) {
        if (_curAnim) _curAnim->stop();
        _curAnim = Anim;
        Anim->play(false, 0);
    } else {
        _curAnim = Anim;
    }
    return Anim;
}

bool GxAnimationController::get_paused() { return _curAnim ? _curAnim->paused : false; }

bool GxAnimationController::set_paused(bool Value) {
    if (_curAnim) _curAnim->paused = Value;
    return Value;
}

// True when no animation is current.
bool GxAnimationController::get_finished() { return _curAnim ? _curAnim->finished : true; }

bool GxAnimationController::set_finished(bool Value) {
    // Only true has an effect: it jumps to the last frame. Passing false leaves the animation as
    // it is.
    if (Value && _curAnim) {
        _curAnim->finished = true;
        _curAnim->set_curFrame(_curAnim->get_numFrames() - 1);
    }
    return Value;
}

int32_t GxAnimationController::get_frames() { return _sprite ? _sprite->frames : 0; }

int32_t GxAnimationController::getFrameIndex(const Ref<GxFrame>& Frame) {
    if (!_sprite || !_sprite->framesData) return -1;
    const auto& frames = _sprite->framesData->frames;
    // Compares frame pointers, so only a frame object from this sprite's own list is found.
    // Otherwise the result is -1.
    auto it = std::find(frames.begin(), frames.end(), Frame);
    return it == frames.end() ? -1 : static_cast<int32_t>(it - frames.begin());
}

} // namespace gx
