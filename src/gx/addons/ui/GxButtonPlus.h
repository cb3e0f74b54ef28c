#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "gx/group/GxTypedSpriteGroup.h"
#include "platform/events/EventDispatcher.h"

namespace platform {
class Stage;
}

namespace gx {

class GxExtendedSprite;
class GxText;

// A button made of two looks, each a sprite with an optional label over it:
// "normal" and "highlight" (shown while the mouse is over it). The looks are
// gradients with a one-pixel border made at run time, or pictures taken
// from other sprites. A press on the button and a release anywhere is a click.
class GxButtonPlus : public GxSpriteGroup {
public:
    using Callback = std::function<void()>;

    static constexpr int32_t NORMAL = 0;
    static constexpr int32_t HIGHLIGHT = 1;
    static constexpr int32_t PRESSED = 2;

protected:
    GX_MADE_BY_MAKE;
    GxButtonPlus(double X = 0, double Y = 0, Callback Callback = nullptr,
                 std::optional<std::string> Label = std::nullopt, int32_t Width = 100, int32_t Height = 20);

public:
    ~GxButtonPlus() override;
    void postConstruct();

    uint32_t borderColor = 0xFFFFFFFF;
    std::vector<uint32_t> offColor{0xFF008000, 0xFF00FF00};
    std::vector<uint32_t> onColor{0xFF800000, 0xFFFF0000};
    Callback onClickCallback;
    Callback enterCallback;
    Callback leaveCallback;

    const Ref<GxExtendedSprite>& buttonNormal() const { return _buttonNormal; }
    const Ref<GxExtendedSprite>& buttonHighlight() const { return _buttonHighlight; }
    const Ref<GxText>& textNormal() const { return _textNormal; }
    const Ref<GxText>& textHighlight() const { return _textHighlight; }
    int32_t status() const { return _status; }

    virtual void loadButtonGraphic(const Ref<GxSprite>& Normal, const Ref<GxSprite>& Highlight);
    virtual void updateButton();
    virtual void onMouseUp();
    virtual void updateInactiveButtonColors(const std::vector<uint32_t>& Colors);
    virtual void updateActiveButtonColors(const std::vector<uint32_t>& Colors);
    virtual const std::string& set_text(const std::string& Value);
    virtual Ref<GxExtendedSprite> set_buttonNormal(const Ref<GxExtendedSprite>& Value);
    virtual Ref<GxExtendedSprite> set_buttonHighlight(const Ref<GxExtendedSprite>& Value);
    virtual Ref<GxText> set_textNormal(const Ref<GxText>& Value);
    virtual Ref<GxText> set_textHighlight(const Ref<GxText>& Value);

    void update() override;
    void destroy() override;

    // The cache key of a gradient look of that size and those colours (the
    // border colour is not part of it).
    static std::string gradientKey(double width, double height, const std::vector<uint32_t>& colors);

protected:
    Ref<GxExtendedSprite> _buttonNormal;
    Ref<GxExtendedSprite> _buttonHighlight;
    Ref<GxText> _textNormal;
    Ref<GxText> _textHighlight;
    int32_t _status = NORMAL;
    bool _initialized = false;

private:
    Callback _ctorCallback;
    std::optional<std::string> _ctorLabel;
    int32_t _ctorWidth;
    int32_t _ctorHeight;
    std::weak_ptr<platform::Stage> _stage;
    platform::ListenerId _upListener = 0;

    void paintGradient(const Ref<GxSprite>& sprite, const std::vector<uint32_t>& colors);
    void removeStageListener();
    template <class M>
    Ref<M> setMember(Ref<M>& slot, const Ref<M>& twin, const Ref<M>& value, bool showTwin);
};

} // namespace gx
