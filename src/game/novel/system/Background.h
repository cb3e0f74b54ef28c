#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "gx/GxDynamic.h"
#include "gx/GxSprite.h"
#include "gx/group/GxGroup.h"
#include "gx/tweens/GxTween.h"

namespace game {

// The bottom layer of the story screen: a screen-filling colour rectangle and
// over it at most one picture, changed with a cross-fade and faded in and out.
// A replaced picture waits in _soko, under the current one, until its removal
// tween ends; then it is destroyed.
class Background final : public gx::GxGroup {
protected:
    GX_MADE_BY_MAKE;
    Background();

public:
    void postConstruct();
    // Stops the fades and releases the pictures, the replaced one included.
    void destroy() override;

    virtual void onCompleteFadeIn(const gx::Ref<gx::GxTween>& tween);
    virtual void onCompleteFadeOut(const gx::Ref<gx::GxTween>& tween);
    virtual void onCompleteOldBg(const gx::Ref<gx::GxTween>& tween);
    virtual void onCompleteNewBg(const gx::Ref<gx::GxTween>& tween);
    // Cross-fades to the pack picture of that name; a duration of 0 or less
    // becomes 0.016 seconds.
    virtual void changeImage(const std::string& name, double duration);
    // Sets the rectangle's colour at once (red, green and blue only).
    virtual void changeColor(uint32_t color);
    virtual void fadeIn(double duration);
    virtual void fadeOut(double duration);
    // Brings every running fade to its end value and removes the replaced picture.
    virtual void cancel();
    // False while a fade or a cross-fade runs.
    virtual bool isFinished() const;
    // The sub-record "background" of a story save slot.
    virtual void save(gx::Dynamic& data);
    virtual void restore(const gx::Dynamic& data);

    // The rectangle's colour, 0xRRGGBB.
    uint32_t color() const;
    const gx::Ref<gx::GxSprite>& rectangle() const { return _background; }
    const gx::Ref<gx::GxSprite>& current() const { return _imageNewBg; }
    const gx::Ref<gx::GxSprite>& replaced() const { return _imageOldBg; }
    const std::optional<std::string>& imageSource() const { return _imageSource; }
    const gx::Ref<gx::GxGroup>& soko() const { return _soko; }

private:
    gx::Ref<gx::GxSprite> _background;
    gx::Ref<gx::GxSprite> _imageOldBg;
    gx::Ref<gx::GxSprite> _imageNewBg;
    gx::Ref<gx::GxTween> _tweenOldBg;
    gx::Ref<gx::GxTween> _tweenNewBg;
    gx::Ref<gx::GxTween> _tweenFadeIn;
    gx::Ref<gx::GxTween> _tweenFadeOut;
    std::optional<std::string> _imageSource;
    gx::Ref<gx::GxGroup> _soko;

    using Handler = void (Background::*)(const gx::Ref<gx::GxTween>&);
    gx::TweenOptions options(Handler handler);
    gx::Ref<gx::GxTween> fadeTo(double alpha, double duration, Handler handler);
};

} // namespace game
