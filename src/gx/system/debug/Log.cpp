/*
 * Keeps the log window's lines and draws them. add() joins a message into one prefixed line under
 * its style and caps the history at MAX_LINES, dropping the oldest. Changes only mark the body
 * dirty. update() then rebuilds the text field once from the newest lines that fit, applying each
 * line's style as a format over its character range.
 */
#include "gx/system/debug/Log.h"

#include "gx/util/GxUtf8.h"

namespace gx {

namespace {
// The console style's prefix is a character reference for '>'.
std::string shownPrefix(const std::string& prefix) {
    std::string out = prefix;
    // Each five-character reference is replaced with ">", so the console style's "&#62; " prefix
    // shows as "> ".
    for (size_t at; (at = out.find("&#62;")) != std::string::npos;) out.replace(at, 5, ">");
    return out;
}
} // namespace

void Log::add(const std::vector<std::string>& data, const Ref<LogStyle>& style) {
    std::string text;
    for (size_t i = 0; i < data.size(); ++i) text += (i ? " " : "") + data[i];
    // A null style falls back to NORMAL; if that is also unset the line gets no prefix and no
    // style.
    Ref<LogStyle> s = style ? style : LogStyle::NORMAL;
    _lines.push_back(Line{(s ? shownPrefix(s->prefix) : "") + text, s});
    while (_lines.size() > MAX_LINES) _lines.pop_front();
    _dirty = true;
}

void Log::clear() {
    _lines.clear();
    _dirty = true;
}

void Log::update() {
    if (_dirty) redrawBody();
}

void Log::updateSize() {
    Window::updateSize();
    if (_body) {
        _body->field().setWidth(bodyWidth());
        _body->field().setHeight(bodyHeight());
        _dirty = true;
    }
}

void Log::redrawBody() {
    _dirty = false;
    // A destroyed window has no title, so redrawing stops there; the dirty flag is still cleared.
    if (!_title) return;  // destroyed
    if (!_body) _body = addBodyText();
    // Only as many of the newest lines as fit (about one per 14 pixels).
    const size_t fit = static_cast<size_t>(std::max(1, (_height - HEADER_HEIGHT - 2) / 14));
    const size_t first = _lines.size() > fit ? _lines.size() - fit : 0;
    std::string text;
    std::vector<std::pair<int, int>> ranges;
    for (size_t i = first; i < _lines.size(); ++i) {
        if (!text.empty()) text += "\n";
        // Ranges are measured with utf8Length rather than in bytes, so a multi-byte character
        // advances them by its utf8Length.
        const int begin = static_cast<int>(utf8Length(text));
        text += _lines[i].text;
        ranges.emplace_back(begin, static_cast<int>(utf8Length(text)));
    }
    auto& field = _body->field();
    field.setText(text);
    for (size_t i = 0; i < ranges.size(); ++i) {
        const auto& style = _lines[first + i].style;
        // Unstyled lines and empty ranges keep the field's default format.
        if (!style || ranges[i].first == ranges[i].second) continue;
        platform::TextFormat f;
        f.color = style->rgb();
        f.size = style->size > 0 ? style->size : 12;
        f.bold = style->bold;
        f.italic = style->italic;
        f.underline = style->underlined;
        field.setTextFormat(f, ranges[i].first, ranges[i].second);
    }
    _body->redraw();
}

} // namespace gx
