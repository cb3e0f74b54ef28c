#pragma once
#include <string>

#include "gx/group/GxGroup.h"
#include "gx/text/GxText.h"

namespace game {

// The stage's name on a dark panel at the top of the right column.
class StageLabel final : public gx::GxGroup {
protected:
    GX_MADE_BY_MAKE;
    explicit StageLabel(std::string text = "undefined") : _text(std::move(text)) {}

public:
    void postConstruct();
    void destroy() override;

    void setText(const std::string& text);
    const gx::Ref<gx::GxText>& label() const { return _label; }

private:
    gx::Ref<gx::GxText> _label;

    std::string _text;
};

} // namespace game
