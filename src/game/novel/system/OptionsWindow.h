#pragma once
#include <functional>

#include "gx/GxSprite.h"
#include "gx/addons/ui/GxSlider.h"
#include "gx/group/GxGroup.h"

namespace game {

class FlatButton;

// The settings panel: text speed, music and effect volume sliders bound to
// the registry's fields by name, the two battle options as check boxes, a
// back-to-title button and a back button. It edits the registry in place and
// saves nothing itself; whoever closes it saves and applies.
class OptionsWindow final : public gx::GxGroup {
protected:
    GX_MADE_BY_MAKE;
    OptionsWindow(std::function<void()> closeCallback, std::function<void()> onClickBackTitle);

public:
    void postConstruct();

    // Flips the skip option; the mark shows the new value.
    virtual void onClickToggleSkipButton();
    // Flips the money option, only once the game has been cleared.
    virtual void onClickToggleMoneyMoneyButton();

    void destroy() override;

    const gx::Ref<gx::GxSlider>& seVolumeSlider() const { return _sldSEVolume; }
    const gx::Ref<gx::GxSlider>& bgmVolumeSlider() const { return _sldBGMVolume; }
    const gx::Ref<gx::GxSlider>& messageSpeedSlider() const { return _sldMessageSpeed; }
    const gx::Ref<gx::GxSprite>& skipCheck() const { return _checkbox1; }
    const gx::Ref<gx::GxSprite>& moneyCheck() const { return _checkbox2; }

private:
    gx::Ref<gx::GxSlider> addSlider(const char* field, int y, double min, double max, const char* name);

    gx::Ref<gx::GxSlider> _sldSEVolume;
    gx::Ref<gx::GxSlider> _sldBGMVolume;
    gx::Ref<gx::GxSlider> _sldMessageSpeed;
    gx::Ref<gx::GxSprite> _checkbox1;
    gx::Ref<gx::GxSprite> _checkbox2;

    std::function<void()> _closeCallback;
    std::function<void()> _onClickBackTitle;
};

} // namespace game
