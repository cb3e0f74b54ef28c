/*
 * Declares the controller a sprite uses to choose which of its frames to show. Animations hold
 * shared lists of frame positions, and the controller keeps them by name along with a current
 * animation, an optional prerotated animation and the last frame index set. Animations are built
 * with add or the atlas-based add and append variants, then started with play or set_name, and
 * advanced by update each tick. Frame changes reach the sprite and the callback only through
 * set_frameIndex.
 */
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "gx/GxRef.h"
#include "gx/animation/GxAnimation.h"
#include "gx/interfaces/IGxDestroyable.h"

namespace gx {

class GxFrame;
class GxPrerotatedAnimation;
class GxSprite;

// Decides which frame of its sprite's frame list the sprite shows: named
// animations, the current one, the frame index, and an optional callback
// told of every frame change.
class GxAnimationController : public IGxDestroyable {
    friend struct TestAccess;
    // Base animations read _curAnim to tell whether they are the current one before setting the
    // frame index.
    friend class GxBaseAnimation;
    friend class GxSprite;
public:
    // (animation name or none, frame number, frame index)
    using Callback = std::function<void(const std::optional<std::string>&, int32_t, int32_t)>;

    // The sprite is held as a raw pointer and is never deleted here.
    explicit GxAnimationController(GxSprite* Sprite) : _sprite(Sprite) {}
    ~GxAnimationController() override;

    // These are shared by every controller, not kept per instance. byPrefixHelper sets them just
    // before sorting, and frameSortFunction reads them.
    static inline int32_t prefixLength = 0;
    static inline int32_t postfixLength = 0;
    static int32_t frameSortFunction(const Ref<GxFrame>& a, const Ref<GxFrame>& b);

    // Starts at -1, so the first set_frameIndex to any frame passes the unchanged check and fires
    // the callback.
    int32_t frameIndex = -1;
    // Called from fireCallback after each real frame change.
    Callback callback;

    virtual void update();
    virtual GxAnimationController& copyFrom(GxAnimationController& Controller);
    virtual void createPrerotated(GxAnimationController* Controller = nullptr);
    virtual void destroyAnimations();
    void destroy() override;
    virtual void clearPrerotated();
    virtual void clearAnimations();
    virtual Ref<GxAnimation> get(const std::string& Name);
    // Edits the given list in place and shares it with the new animation.
    virtual void add(const std::string& Name, const Ref<GxFrameList>& Frames, int32_t FrameRate = 30,
                     bool Looped = true);
    // These overloads copy the frames into a new list, so the caller's data is never trimmed.
    void add(const std::string& Name, std::vector<int32_t> Frames, int32_t FrameRate = 30, bool Looped = true) {
        add(Name, std::make_shared<GxFrameList>(std::move(Frames)), FrameRate, Looped);
    }
    void add(const std::string& Name, std::initializer_list<int32_t> Frames, int32_t FrameRate = 30,
             bool Looped = true) {
        add(Name, std::make_shared<GxFrameList>(Frames), FrameRate, Looped);
    }
    virtual void append(const std::string& Name, const std::vector<int32_t>& Frames);
    virtual void addByNames(const std::string& Name, const std::vector<std::string>& FrameNames,
                            int32_t FrameRate = 30, bool Looped = true);
    virtual void appendByNames(const std::string& Name, const std::vector<std::string>& FrameNames);
    virtual void addByStringIndices(const std::string& Name, const std::string& Prefix,
                                    const std::vector<std::string>& Indices, const std::string& Postfix,
                                    int32_t FrameRate = 30, bool Looped = true);
    virtual void appendByStringIndices(const std::string& Name, const std::string& Prefix,
                                       const std::vector<std::string>& Indices, const std::string& Postfix);
    virtual void addByIndices(const std::string& Name, const std::string& Prefix, const std::vector<int32_t>& Indices,
                              const std::string& Postfix, int32_t FrameRate = 30, bool Looped = true);
    virtual void appendByIndices(const std::string& Name, const std::string& Prefix,
                                 const std::vector<int32_t>& Indices, const std::string& Postfix);
    virtual int32_t findSpriteFrame(const std::string& Prefix, int32_t Index, const std::string& Postfix);
    virtual void addByPrefix(const std::string& Name, const std::string& Prefix, int32_t FrameRate = 30,
                             bool Looped = true);
    virtual void appendByPrefix(const std::string& Name, const std::string& Prefix);
    virtual void play(const std::optional<std::string>& AnimName, bool Force = false, int32_t Frame = 0);
    virtual void pause();
    virtual void resume();
    virtual Ref<GxAnimation> getByName(const std::string& Name) { return get(Name); }
    virtual void randomFrame();
    virtual void fireCallback();
    virtual void byNamesHelper(GxFrameList& AddTo, const std::vector<std::string>& FrameNames);
    virtual void byStringIndicesHelper(GxFrameList& AddTo, const std::string& Prefix,
                                       const std::vector<std::string>& Indices, const std::string& Postfix);
    virtual void byIndicesHelper(GxFrameList& AddTo, const std::string& Prefix, const std::vector<int32_t>& Indices,
                                 const std::string& Postfix);
    virtual void byPrefixHelper(GxFrameList& AddTo, std::vector<Ref<GxFrame>>& Frames, const std::string& Prefix);
    virtual void findByPrefix(std::vector<Ref<GxFrame>>& AnimFrames, const std::string& Prefix);
    // Wraps the value by the frame count, sets the sprite's frame and fires the callback. Without
    // frame data it only stores the number.
    virtual int32_t set_frameIndex(int32_t Frame);
    virtual std::string get_frameName();
    virtual void set_frameName(const std::string& Value);
    virtual std::optional<std::string> get_name();
    virtual void set_name(const std::optional<std::string>& AnimName);
    virtual Ref<GxAnimation> get_curAnim();
    virtual Ref<GxAnimation> set_curAnim(const Ref<GxAnimation>& Anim);
    virtual bool get_paused();
    virtual bool set_paused(bool Value);
    virtual bool get_finished();
    virtual bool set_finished(bool Value);
    virtual int32_t get_frames();
    virtual int32_t getFrameIndex(const Ref<GxFrame>& Frame);

private:
    GxSprite* _sprite;
    // May hold an animation that is not in _animations, since set_curAnim accepts any animation.
    Ref<GxAnimation> _curAnim;
    // Ordered by name, so copyFrom rebuilds animations in name order.
    std::map<std::string, Ref<GxAnimation>> _animations;
    Ref<GxPrerotatedAnimation> _prerotated;

    // True only when the sprite, its cached graphics and their data are all present.
    bool hasAtlasData();
};

// Reads a part of a frame name as an integer: decimal with an optional sign,
// or hexadecimal after 0x; stops at the first other character. None when
// the part holds no digits.
std::optional<int32_t> parseFrameNumber(const std::string& text);

} // namespace gx
