#include "game/td/system/ToastMessage.h"

#include "gx/tweens/GxEase.h"
#include "gx/tweens/misc/VarTween.h"
#include "gx/util/GxPoint.h"

namespace game {

void ToastMessage::postConstruct() {
    gx::GxGroup::postConstruct();
    _text = gx::make<gx::GxText>(0, 120, 416, std::string(""));
    _text->setFormat(std::string("font_pixel"), 20, 0xFFFFFFFF, std::string("center"), gx::GxText::BORDER_OUTLINE,
                     0xFF222222);
    _text->set_borderSize(3);
    _text->set_borderQuality(1);
    _text->scrollFactor->set(0, 0);
    add(_text);
}

void ToastMessage::makeText(const std::string& text, uint32_t color, uint32_t borderColor) {
    _legs = 0;
    if (_tween && !_tween->finished) _tween->cancel();
    _text->set_visible(true);
    _text->set_alpha(0.5);
    _text->setFormat(std::string("font_pixel"), 40, color, std::string("center"), gx::GxText::BORDER_OUTLINE,
                     borderColor);
    _text->set_borderSize(3);
    _text->set_borderQuality(1);
    _text->set_text(text);

    std::weak_ptr<gx::GxBasic> weak = weak_from_this();
    gx::Dynamic to = gx::Dynamic::object();
    to.set("alpha", 1);
    gx::TweenOptions o;
    o.type = gx::GxTween::PINGPONG;
    o.ease = &gx::GxEase::sineIn;
    o.complete = [weak](const gx::Ref<gx::GxTween>& leg) {
        if (auto me = std::static_pointer_cast<ToastMessage>(weak.lock())) me->onLeg(leg);
    };
    _tween = gx::GxTween::tween(_text, to, 0.5, o);
}

void ToastMessage::onLeg(const gx::Ref<gx::GxTween>& leg) {
    // A cut-off message's tween never reaches here: cancel stops it.
    if (leg != _tween || !_text) return;
    if (_legs <= 2) {
        ++_legs;
        return;
    }
    _tween->cancel();
    gx::WeakRef<gx::GxText> text = _text;
    gx::Dynamic to = gx::Dynamic::object();
    to.set("alpha", 0);
    gx::TweenOptions o;
    o.type = gx::GxTween::ONESHOT;
    o.ease = &gx::GxEase::sineIn;
    o.complete = [text](const gx::Ref<gx::GxTween>&) {
        if (auto t = text.lock()) t->set_visible(false);
    };
    _tween = gx::GxTween::tween(_text, to, 0.3, o);
}

void ToastMessage::destroy() {
    if (_tween) _tween->cancel();
    gx::GxGroup::destroy();
    _text = nullptr;
    _tween = nullptr;
}

} // namespace game
