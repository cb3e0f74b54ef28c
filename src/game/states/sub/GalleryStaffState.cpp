/*
 * Builds the staff page from Credits::staffPage() blocks. Each block gives a heading and a text of
 * credit lines, and all the texts fade from alpha 0 to 1 at once.
 */
#include "game/states/sub/GalleryStaffState.h"

#include "game/common/Credits.h"
#include "game/common/Palette.h"
#include "gx/group/GxTypedGroup.h"
#include "gx/tweens/GxTween.h"
#include "gx/tweens/misc/VarTween.h"

namespace game {

void GalleryStaffState::create() {
    gx::GxSubState::create();
    auto group = gx::make<gx::GxTypedGroup<gx::GxText>>();
    auto addText = [&](double x, double y, const std::string& text, int size) {
        auto t = gx::make<gx::GxText>(x, y, 0, text, size);
        t->setFormat(std::string("font_default"), size, 0xFFFFFFFF, std::string("left"));
        t->setBorderStyle(gx::GxText::BORDER_SHADOW, Palette::kCaptionShadow, 1, 1);
        group->add(t);
        _texts.push_back(t);
    };
    for (const auto& b : Credits::staffPage()) {
        addText(b.x, b.y, b.heading, 17);
        // The lines sit 20 pixels right of and 25 below their heading, in a smaller size.
        addText(b.x + 20, b.y + 25, b.lines, 14);
    }
    gx::TweenOptions o;
    o.type = gx::GxTween::ONESHOT;
    for (const auto& t : _texts) {
        t->set_alpha(0);
        gx::Dynamic target = gx::Dynamic::object();
        target.set("alpha", 1);
        // A one-shot tween raises alpha to 1 over 0.1; every text starts its tween in the same
        // create() call.
        gx::GxTween::tween(t, target, 0.1, o);
    }
    add(group);
}

void GalleryStaffState::destroy() {
    gx::GxSubState::destroy();
    // Drops the refs exposed by texts().
    _texts.clear();
}

} // namespace game
