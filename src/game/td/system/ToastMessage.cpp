/*
 * Shows one message at a time inside a group. A base text shows any message that was not prepared,
 * while prepare adds hidden, pre-styled texts matched later by text and both colours. makeText
 * picks the sprite, sets it to half opacity and starts a ping-pong tween towards full. onLeg
 * counts finished legs and then swaps in a fade to zero that hides the text. _tween is always the
 * current tween, and onLeg ignores every other.
 */
#include "game/td/system/ToastMessage.h"

#include "gx/tweens/GxEase.h"
#include "gx/tweens/misc/VarTween.h"
#include "gx/util/GxPoint.h"

namespace game {

void ToastMessage::postConstruct() {
    gx::GxGroup::postConstruct();
    // The base starts at size 20; style sets 40 the first time a message uses it.
    _text = gx::make<gx::GxText>(0, 120, 416, std::string(""));
    _text->setFormat(std::string("font_pixel"), 20, 0xFFFFFFFF, std::string("center"), gx::GxText::BORDER_OUTLINE,
                     0xFF222222);
    _text->set_borderSize(3);
    _text->set_borderQuality(1);
    _text->scrollFactor->set(0, 0);
    add(_text);
    _base = _text;
}

void ToastMessage::style(gx::GxText& t, const std::string& text, uint32_t color, uint32_t borderColor) {
    t.setFormat(std::string("font_pixel"), 40, color, std::string("center"), gx::GxText::BORDER_OUTLINE, borderColor);
    t.set_borderSize(3);
    t.set_borderQuality(1);
    t.set_text(text);
}

void ToastMessage::prepare(const std::string& text, uint32_t color, uint32_t borderColor) {
    // Does nothing before postConstruct or after destroy.
    if (!_base) return;
    for (const auto& p : _prepared)
        if (p.text == text && p.color == color && p.borderColor == borderColor) return;
    auto t = gx::make<gx::GxText>(0, 120, 416, std::string(""));
    t->scrollFactor->set(0, 0);
    style(*t, text, color, borderColor);
    t->set_alpha(0.5);
    t->drawFrame(true);
    t->set_visible(false);
    add(t);
    _prepared.push_back(Prepared{text, color, borderColor, t});
}

void ToastMessage::makeText(const std::string& text, uint32_t color, uint32_t borderColor) {
    _legs = 0;
    if (_tween && !_tween->finished) _tween->cancel();
    gx::Ref<gx::GxText> next = _base;
    for (const auto& p : _prepared)
        if (p.text == text && p.color == color && p.borderColor == borderColor) next = p.sprite;
    // The previous sprite is hidden only if another one takes its place.
    if (_text && _text != next) _text->set_visible(false);
    _text = next;
    _text->set_visible(true);
    _text->set_alpha(0.5);
    // Only the base is restyled; prepared sprites keep the layout they were drawn with.
    if (_text == _base) style(*_text, text, color, borderColor);

    gx::Dynamic to = gx::Dynamic::object();
    to.set("alpha", 1);
    gx::TweenOptions o;
    o.type = gx::GxTween::PINGPONG;
    o.ease = &gx::GxEase::sineIn;
    o.complete = gx::weakCallback(this, &ToastMessage::onLeg);
    _tween = gx::GxTween::tween(_text, to, 0.5, o);
}

void ToastMessage::onLeg(const gx::Ref<gx::GxTween>& leg) {
    // A cut-off message's tween never reaches here: cancel stops it.
    if (leg != _tween || !_text) return;
    // _legs goes 0, 1, 2, 3 on the first four legs; the fourth call finds 3 and starts the fade.
    if (_legs <= 2) {
        ++_legs;
        return;
    }
    _tween->cancel();
    // A weak reference, so the fade neither keeps the text alive nor touches it once it is gone.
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
    // Stopped before the group is destroyed, so it cannot tween a destroyed sprite.
    if (_tween) _tween->cancel();
    gx::GxGroup::destroy();
    _text = nullptr;
    _base = nullptr;
    _prepared.clear();
    _tween = nullptr;
}

} // namespace game
