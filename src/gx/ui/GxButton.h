/*
 * Declares a typed button with a text label, built through make, which holds the constructor's
 * text until postConstruct has made the label from it. The text property is exposed through the
 * shared property table.
 */
#pragma once
#include <optional>
#include <string>

#include "gx/text/GxText.h"
#include "gx/ui/GxTypedButton.h"

namespace gx {

// A button whose label is a text sprite.
class GxButton : public GxTypedButton {
protected:
    GX_MADE_BY_MAKE;
    GxButton(double X = 0, double Y = 0, std::optional<std::string> Text = std::nullopt,
             std::function<void()> OnClick = nullptr);

public:
    void postConstruct();

    static const GxPropertyTable& staticTable();
    const GxPropertyTable& fieldTable() const override { return staticTable(); }

    virtual void initLabel(const std::optional<std::string>& Text);
    virtual std::string get_text() const;
    virtual std::string set_text(const std::string& Text);
    void resetHelpers() override;

    // Null when there is no label or the label is not a text sprite.
    Ref<GxText> textLabel() const { return std::dynamic_pointer_cast<GxText>(label); }

private:
    // Used and then cleared by postConstruct.
    std::optional<std::string> _ctorText;
};

} // namespace gx
