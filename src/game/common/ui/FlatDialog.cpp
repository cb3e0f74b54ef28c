#include "game/common/ui/FlatDialog.h"

#include "gx/GxG.h"
#include "gx/util/GxNumber.h"
#include "gx/util/GxPoint.h"
#include "gx/util/GxSpriteUtil.h"
#include "gx/util/GxStringUtil.h"

namespace game {

FlatDialog::FlatDialog(int width, int height, std::string message, std::function<void(bool)> onClick)
    : _onClick(std::move(onClick)), _width(width), _height(height), _initialMessage(std::move(message)) {}

FlatDialog::Parts FlatDialog::buildBox(gx::GxGroup& into, int width, int height, const std::string& message,
                                       std::function<void()> onYes, std::function<void()> onNo) {
    Parts parts;
    double left = gx::GxG::width * 0.5 - width * 0.5;
    double top = gx::GxG::height * 0.5 - height * 0.5;

    // A white picture with a black inset: a box with a white frame. It is
    // cached under its own key, so the plain white picture of that size that
    // other sprites may share is never drawn on.
    parts.box = gx::make<gx::GxSprite>(left, top);
    std::string key = "FlatDialog:" + gx::intToString(width) + "x" + gx::intToString(height);
    parts.box->makeGraphic(width, height, 0xFFFFFFFF, false, key);
    gx::GxSpriteUtil::drawRect(parts.box, kFrameWeight, kFrameWeight, width - 2 * kFrameWeight,
                               height - 2 * kFrameWeight, 0xFF000000);
    parts.box->scrollFactor->set(0, 0);
    into.add(parts.box);

    parts.message = gx::make<gx::GxText>(left + kMargin, top + 35, 0, message);
    parts.message->scrollFactor->set(0, 0);
    parts.message->setFormat(std::string("font_default"), 16, 0xFFFFFFFF, std::string("left"),
                             gx::GxText::BORDER_SHADOW, 0xFF000000);
    parts.message->setBorderStyle(gx::GxText::BORDER_SHADOW, 0xFF000000, 1, 1);
    into.add(parts.message);

    // The box may sit at a fraction of a pixel; the buttons do not.
    int buttonY = gx::toInt32(top + height - 35 - 30);
    parts.yes = gx::make<FlatButton>(gx::toInt32(left + kButtonMargin), buttonY, kButtonWidth, 30, "はい", 21,
                                     std::move(onYes), "bc_alpha");
    into.add(parts.yes);
    parts.no = gx::make<FlatButton>(gx::toInt32(left + width - kButtonWidth - kButtonMargin), buttonY, kButtonWidth,
                                    30, "いいえ", 21, std::move(onNo), "bc_alpha");
    into.add(parts.no);
    return parts;
}

void FlatDialog::postConstruct() {
    gx::GxGroup::postConstruct();
    auto answer = [this](bool value) {
        return gx::weakBind(this, [value](const gx::Ref<FlatDialog>& me) { me->onClick(value); });
    };
    _message = buildBox(*this, _width, _height, _initialMessage, answer(true), answer(false)).message;
    _initialMessage.clear();
    set_visible(false);
    set_active(false);
}

void FlatDialog::show(std::optional<std::string> message) {
    if (message && _message) _message->set_text(*message);
    set_visible(true);
    set_active(true);
}

void FlatDialog::onClick(bool answer) {
    set_visible(false);
    set_active(false);
    if (_onClick) {
        // A copy: the callback may destroy this box.
        auto callback = _onClick;
        callback(answer);
    }
}

void FlatDialog::destroy() {
    gx::GxGroup::destroy();
    _message = nullptr;
    _onClick = nullptr;
}

} // namespace game
