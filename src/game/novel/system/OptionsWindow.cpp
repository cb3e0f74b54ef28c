/*
 * Builds the settings panel in postConstruct and handles its controls. Three sliders are bound by
 * field name to the registry's statics and write those fields themselves. Two check marks mirror
 * Reg::bTDSkipMode and Reg::bTDMoneyMoneyMode, and the buttons beside them flip those flags. The
 * close and back-to-title buttons only forward to the callbacks given at construction. A toggle
 * clicked before postConstruct or after destroy still flips its flag but updates no mark, because
 * the mark pointers are null then.
 */
#include "game/novel/system/OptionsWindow.h"

#include "game/Reg.h"
#include "game/common/Palette.h"
#include "game/common/ui/FlatButton.h"
#include "game/common/ui/FlatLabel.h"
#include "gx/GxG.h"
#include "gx/util/GxPoint.h"

namespace game {

OptionsWindow::OptionsWindow(std::function<void()> closeCallback, std::function<void()> onClickBackTitle)
    : _closeCallback(std::move(closeCallback)), _onClickBackTitle(std::move(onClickBackTitle)) {}

namespace {

// Makes a sprite with scroll factor 0 on both axes, so it keeps its place on screen; every fixed
// picture of the panel uses it.
gx::Ref<gx::GxSprite> fixedSprite(double x, double y, const std::string& graphic) {
    auto s = gx::make<gx::GxSprite>(x, y, graphic);
    s->scrollFactor->set(0, 0);
    return s;
}

} // namespace

// Adds one slider at x 200 with a 240 by 20 track, ranging from min to max over the named registry
// field. Its name and value labels get the caption look: default font at size 16, white, centred,
// with a shadow border.
gx::Ref<gx::GxSlider> OptionsWindow::addSlider(const char* field, int y, double min, double max, const char* name) {
    // The registry's statics live for the whole run: a reference without an owner.
    gx::Ref<gx::GxFields> registry(gx::Ref<gx::GxFields>(), &Reg::statics());
    auto slider = gx::make<gx::GxSlider>(registry, field, 200, y, min, max, 240, 20, 3, 0xFFFFFFFF, 0xFFFFFFFF);
    add(slider);
    slider->setTexts(std::string(name), true, std::nullopt, std::nullopt, 16);
    for (const auto& text : {slider->nameLabel, slider->valueLabel}) {
        if (!text) continue;
        text->setFormat(std::string("font_default"), 16, 0xFFFFFFFF, std::string("center"),
                        gx::GxText::BORDER_SHADOW, Palette::kCaptionShadow);
        text->setBorderStyle(gx::GxText::BORDER_SHADOW, Palette::kCaptionShadow, 1, 1);
    }
    // The slider writes the registry itself.
    slider->callback = [](double) {};
    return slider;
}

void OptionsWindow::postConstruct() {
    gx::GxGroup::postConstruct();

    auto backdrop = gx::make<gx::GxSprite>(0, 0);
    backdrop->makeGraphic(gx::GxG::width, gx::GxG::height, 0xBB000000);
    backdrop->scrollFactor->set(0, 0);
    add(backdrop);
    add(fixedSprite(20, 10, "img_options"));

    // The callback is copied before it runs: if it destroys the window, destroy clears
    // _closeCallback, and the copy keeps the running function alive.
    auto close = gx::weakBind(this, [](const gx::Ref<OptionsWindow>& me) {
        if (!me->_closeCallback) return;
        auto cb = me->_closeCallback;
        cb();
    });
    // The button has no text, and the back icon is added after it at the same place (550, 40), so
    // the icon draws on top of the clickable area.
    add(gx::make<FlatButton>(550, 40, 50, 50, "", 40, close, "bc_alpha"));
    add(fixedSprite(550, 40, "img_back"));

    // Text speed runs from 1 to 10 while both volumes run from 0 to 10, so only the volumes can be
    // set to zero.
    _sldMessageSpeed = addSlider("messageSpeedLevel", 120, 1, 10, "メッセージ速度");
    _sldBGMVolume = addSlider("musicVolumeLevel", 190, 0, 10, "BGM ボリューム");
    _sldSEVolume = addSlider("seVolumeLevel", 260, 0, 10, "SE ボリューム");

    // Each option has a frame and a check sprite at the same place; the check is visible only
    // while its flag is set, starting from the registry's current values.
    add(fixedSprite(135, 339, "checkbox_frame"));
    add(fixedSprite(135, 379, "checkbox_frame"));
    _checkbox1 = fixedSprite(135, 339, "checkbox_check");
    add(_checkbox1);
    _checkbox2 = fixedSprite(135, 379, "checkbox_check");
    add(_checkbox2);
    _checkbox1->set_visible(Reg::bTDSkipMode);
    _checkbox2->set_visible(Reg::bTDMoneyMoneyMode);

    add(gx::make<FlatButton>(165, 335, 320, 30, "一度クリアしたステージをスキップ\n", 17,
                             gx::weakCallback(this, &OptionsWindow::onClickToggleSkipButton), "bc_alpha"));
    add(gx::make<FlatButton>(165, 375, 320, 30, "億万長者モード（クリア後 有効）\n", 17,
                             gx::weakCallback(this, &OptionsWindow::onClickToggleMoneyMoneyButton), "bc_alpha"));
    add(gx::make<FlatButton>(240, 415, 160, 30, "タイトルに戻る", 20,
                             gx::weakBind(this,
                                          [](const gx::Ref<OptionsWindow>& me) {
                                              if (!me->_onClickBackTitle) return;
                                              auto cb = me->_onClickBackTitle;
                                              cb();
                                          }),
                             "bc_alpha"));
    add(gx::make<FlatLabel>(0, 460, 640, 20, "設定はこの画面を閉じると反映されます", 14));
}

void OptionsWindow::onClickToggleSkipButton() {
    Reg::bTDSkipMode = !Reg::bTDSkipMode;
    if (_checkbox1) _checkbox1->set_visible(Reg::bTDSkipMode);
}

void OptionsWindow::onClickToggleMoneyMoneyButton() {
    // Before the game is cleared the click does nothing, so the flag and its mark stay as they
    // are.
    if (!Reg::bClear) return;
    Reg::bTDMoneyMoneyMode = !Reg::bTDMoneyMoneyMode;
    if (_checkbox2) _checkbox2->set_visible(Reg::bTDMoneyMoneyMode);
}

// The base destroy runs first, then the refs and callbacks are dropped; after that a toggle
// changes only the registry flag.
void OptionsWindow::destroy() {
    gx::GxGroup::destroy();
    _sldSEVolume = _sldBGMVolume = _sldMessageSpeed = nullptr;
    _checkbox1 = _checkbox2 = nullptr;
    _closeCallback = nullptr;
    _onClickBackTitle = nullptr;
}

} // namespace game
