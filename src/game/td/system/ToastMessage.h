#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "gx/group/GxGroup.h"
#include "gx/text/GxText.h"
#include "gx/tweens/GxTween.h"

namespace game {

// One short message in large letters over the field: it pulses twice
// (four legs of 0.5 s between half and full opacity), then fades out over
// 0.3 s. A new message cuts the old one off at once.
class ToastMessage final : public gx::GxGroup {
protected:
    GX_MADE_BY_MAKE;
    ToastMessage() = default;

public:
    void postConstruct();
    void destroy() override;

    void makeText(const std::string& text, uint32_t color = 0xFFFFFFFF, uint32_t borderColor = 0xFF222222);
    // Lays out and draws a message ahead of time, so that showing it later
    // with the same colours costs no layout in that step.
    void prepare(const std::string& text, uint32_t color = 0xFFFFFFFF, uint32_t borderColor = 0xFF222222);

    const gx::Ref<gx::GxText>& text() const { return _text; }
    const gx::Ref<gx::GxTween>& tween() const { return _tween; }

private:
    void onLeg(const gx::Ref<gx::GxTween>& leg);
    static void style(gx::GxText& t, const std::string& text, uint32_t color, uint32_t borderColor);

    struct Prepared {
        std::string text;
        uint32_t color, borderColor;
        gx::Ref<gx::GxText> sprite;
    };
    std::vector<Prepared> _prepared;
    gx::Ref<gx::GxText> _base;  // shows every message that was not prepared
    gx::Ref<gx::GxText> _text;  // the one showing
    gx::Ref<gx::GxTween> _tween;
    int _legs = 0;
};

} // namespace game
