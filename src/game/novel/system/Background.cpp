/*
 * Runs the story screen's bottom layer: a white graphic tinted to a solid colour, a group for the
 * picture being replaced, and the current picture added on top. changeImage moves the current
 * picture into that group and starts two tweens: a timing-only tween for the old picture, whose
 * end destroys it, and an alpha fade for the new one. fadeIn and fadeOut tween the current
 * picture's alpha. Every starter calls cancel first, which stops each running tween and runs its
 * handler by hand, so each fade ends at its end value before the next one begins. save and restore
 * also go through cancel, so a record never holds a mid-fade alpha.
 */
#include "game/novel/system/Background.h"

#include <memory>

#include "game/novel/system/StoryPicture.h"
#include "gx/GxG.h"
#include "gx/tweens/GxEase.h"
#include "gx/tweens/misc/VarTween.h"

namespace game {

namespace {
constexpr double kShortest = 0.016;

// Not above 0 (NaN included) takes one step, so a fade always ends.
double atLeastOneStep(double duration) { return duration > 0 ? duration : kShortest; }

} // namespace

Background::Background() : gx::GxGroup(0) {}

// The rectangle is added before _soko, and changeImage adds each current picture after both.
void Background::postConstruct() {
    gx::GxGroup::postConstruct();
    _background = gx::make<gx::GxSprite>(0, 0);
    // A white graphic tinted by set_color, so the colour alone decides what shows; it starts
    // black.
    _background->makeGraphic(gx::GxG::width, gx::GxG::height, 0xFFFFFFFF);
    _background->set_color(0xFF000000);
    add(_background);
    _soko = gx::make<gx::GxGroup>();
    add(_soko);
}

// The tweens are cancelled without their handlers because the whole group is going; the references
// are cleared so that no tween outlives this call through them.
void Background::destroy() {
    for (gx::Ref<gx::GxTween>* t : {&_tweenFadeIn, &_tweenFadeOut, &_tweenNewBg, &_tweenOldBg}) {
        if (*t && !(*t)->finished) (*t)->cancel();
        *t = nullptr;
    }
    // Members (the replaced picture in _soko among them) go with the group.
    gx::GxGroup::destroy();
    _imageOldBg = nullptr;
    _imageNewBg = nullptr;
}

// The alpha byte is masked off, so the answer is always 0xRRGGBB.
uint32_t Background::color() const { return _background->color & 0xFFFFFF; }

gx::TweenOptions Background::options(Handler handler) {
    gx::TweenOptions o;
    o.type = gx::GxTween::ONESHOT;
    o.ease = &gx::GxEase::sineIn;
    // Weak: the tween manager must not keep the screen's background alive.
    o.complete = gx::weakCallback(this, handler);
    return o;
}

// Only the current picture's alpha is tweened; the rectangle never fades.
gx::Ref<gx::GxTween> Background::fadeTo(double alpha, double duration, Handler handler) {
    return gx::GxTween::tween(_imageNewBg, alphaTo(alpha), duration, options(handler));
}

void Background::onCompleteFadeIn(const gx::Ref<gx::GxTween>&) {
    _tweenFadeIn = nullptr;
    if (_imageNewBg) _imageNewBg->set_alpha(1);
}

void Background::onCompleteFadeOut(const gx::Ref<gx::GxTween>&) {
    _tweenFadeOut = nullptr;
    if (_imageNewBg) _imageNewBg->set_alpha(0);
}

void Background::onCompleteNewBg(const gx::Ref<gx::GxTween>&) {
    _tweenNewBg = nullptr;
    if (_imageNewBg) _imageNewBg->set_alpha(1);
}

void Background::onCompleteOldBg(const gx::Ref<gx::GxTween>&) {
    _tweenOldBg = nullptr;
    // The check makes a second call harmless, since cancel runs this handler itself.
    if (_imageOldBg) {
        _soko->remove(_imageOldBg);
        // The replaced picture has no other owner: release it here, once.
        _imageOldBg->destroy();
        _imageOldBg = nullptr;
    }
}

// For example, changeImage("b", 0) with picture "a" shown moves "a" into _soko, adds "b" at alpha
// 0 and fades it to 1 over 0.016 seconds while "a" waits for its removal.
void Background::changeImage(const std::string& name, double duration) {
    cancel();
    duration = atLeastOneStep(duration);
    // Made first: a name the pack lacks changes nothing.
    auto picture = makeStoryPicture(name);
    if (_imageNewBg) {
        _imageOldBg = _imageNewBg;
        _soko->add(_imageOldBg);
        // Added to _soko first and then taken out of this group, so the old picture ends up under
        // the new one.
        remove(_imageOldBg);
        // An empty object tweens no property: this tween only times the old picture's removal to
        // match the new one's fade.
        _tweenOldBg = gx::GxTween::tween(_imageOldBg, gx::Dynamic::object(), duration, options(&Background::onCompleteOldBg));
    }
    _imageSource = name;
    _imageNewBg = picture;
    _imageNewBg->set_alpha(0);
    _tweenNewBg = fadeTo(1, duration, &Background::onCompleteNewBg);
    add(_imageNewBg);
}

// The alpha byte is dropped, so 0x80FF0000 is stored as 0xFF0000.
void Background::changeColor(uint32_t color) { _background->set_color(color & 0xFFFFFF); }

void Background::fadeIn(double duration) {
    cancel();
    duration = atLeastOneStep(duration);
    // cancel and the clamp still happen when there is no picture; then nothing fades.
    if (!_imageNewBg) return;
    _tweenFadeIn = fadeTo(1, duration, &Background::onCompleteFadeIn);
}

void Background::fadeOut(double duration) {
    cancel();
    duration = atLeastOneStep(duration);
    if (!_imageNewBg) return;
    _tweenFadeOut = fadeTo(0, duration, &Background::onCompleteFadeOut);
}

void Background::cancel() {
    const std::pair<gx::Ref<gx::GxTween>*, Handler> running[] = {
        {&_tweenFadeIn, &Background::onCompleteFadeIn},
        {&_tweenFadeOut, &Background::onCompleteFadeOut},
        {&_tweenNewBg, &Background::onCompleteNewBg},
        {&_tweenOldBg, &Background::onCompleteOldBg},
    };
    for (const auto& [tween, handler] : running) {
        // A local reference is taken because the handler clears the member, which keeps the tween
        // referenced while it is checked and cancelled.
        gx::Ref<gx::GxTween> t = *tween;
        if (t && !t->finished) {
            t->cancel();
            (this->*handler)(nullptr);
        }
    }
}

// _tweenOldBg is not checked, so the old picture's removal may still be running when this answers
// true.
bool Background::isFinished() const { return !_tweenNewBg && !_tweenFadeIn && !_tweenFadeOut; }

void Background::save(gx::Dynamic& data) {
    // Every fade is ended first, so the stored alpha is an end value.
    cancel();
    gx::Dynamic record = gx::Dynamic::object();
    record.set("color", static_cast<int>(color()));
    // The source is null when no picture was ever set, and the alpha is null without a current
    // picture.
    record.set("source", _imageSource ? gx::Dynamic(*_imageSource) : gx::Dynamic());
    record.set("alpha", _imageNewBg ? gx::Dynamic(_imageNewBg->get_alpha()) : gx::Dynamic());
    data.set("background", record);
}

void Background::restore(const gx::Dynamic& data) {
    // A fade still running would otherwise end after the record was applied
    // and undo its alpha (a hidden picture would show again).
    cancel();
    gx::Dynamic record = data.get("background");
    if (record.isObject()) {
        gx::Dynamic c = record.get("color");
        if (c.isNumber()) changeColor(static_cast<uint32_t>(c.toInt(0)));
        gx::Dynamic source = record.get("source");
        if (source.isString()) {
            // The short cross-fade followed by cancel shows the picture at full alpha at once.
            changeImage(source.asString(), 0.16);
            cancel();
        } else if (_imageNewBg) {
            _imageNewBg->set_alpha(0);
        }
        gx::Dynamic alpha = record.get("alpha");
        // The saved alpha wins last: 0 after a fade-out keeps the restored picture hidden.
        if (alpha.isNumber() && _imageNewBg) _imageNewBg->set_alpha(alpha.asNumber());
    }
    cancel();
}

} // namespace game
