/*
 * Builds a typed button whose label is a text sprite. The label cannot be made in the constructor,
 * so the constructor keeps the text, and postConstruct first runs the base setup and then creates
 * the label from it. The text property reads and writes go through the label and fall back
 * harmlessly when there is none. resetHelpers keeps the text field as wide as the button.
 */
#include "gx/ui/GxButton.h"

#include "gx/util/GxPoint.h"

namespace gx {

const GxPropertyTable& GxButton::staticTable() {
    static const GxPropertyTable table = [] {
        GxPropertyTable t(&GxTypedButton::staticTable());
        using T = GxButton;
        t.accessor<T>("text", [](T& s) { return s.get_text(); }, [](T& s, const std::string& v) { s.set_text(v); });
        return t;
    }();
    return table;
}

GxButton::GxButton(double X, double Y, std::optional<std::string> Text, std::function<void()> OnClick)
    : GxTypedButton(X, Y, std::move(OnClick)), _ctorText(std::move(Text)) {}

void GxButton::postConstruct() {
    GxTypedButton::postConstruct();
    // Moves each base offset by -1, +3, so the defaults (0,0), (0,0), (0,1) become (-1,3), (-1,3),
    // (-1,4).
    for (auto& p : labelOffsets) p->set(p->x - 1, p->y + 3);
    initLabel(_ctorText);
    // The text is needed only once; clearing it frees the string.
    _ctorText.reset();
}

void GxButton::initLabel(const std::optional<std::string>& Text) {
    // Placed at the NORMAL offset with a field width of 80, which matches the default button
    // picture.
    set_label(make<GxText>(x + labelOffsets[NORMAL]->x, y + labelOffsets[NORMAL]->y, 80, Text));
    auto text = textLabel();
    text->setFormat(std::nullopt, 8, 0x333333, std::string("center"));
    // Matches the label to the current status, which postConstruct in the base class has already
    // set.
    text->set_alpha(labelAlphas[status]);
}

std::string GxButton::get_text() const {
    auto text = textLabel();
    return text ? text->get_text() : std::string();
}

std::string GxButton::set_text(const std::string& Text) {
    auto text = textLabel();
    // With no text label, the given text comes back unchanged and nothing is stored.
    return text ? text->set_text(Text) : Text;
}

void GxButton::resetHelpers() {
    GxTypedButton::resetHelpers();
    if (auto text = textLabel()) {
        // The width is cut to a whole number before it sizes the field.
        int32_t w = static_cast<int32_t>(width);
        text->frameWidth = w;
        text->set_fieldWidth(w);
        // Setting the size to itself makes the text apply the new field width.
        text->set_size(text->get_size());
    }
}

} // namespace gx
