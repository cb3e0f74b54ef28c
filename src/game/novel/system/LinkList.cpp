/*
 * Builds and removes the choice buttons of a branch point. setLinks lays out one FlatButton per
 * choice and remembers the list; a click records the id, moves the buttons out of the group into a
 * retired list and calls back; update and destroy release the retired buttons afterwards. save and
 * restore carry the last id and list through a story slot, and restore rebuilds the buttons.
 */
#include "game/novel/system/LinkList.h"

#include <memory>

#include "gx/GxG.h"
#include "gx/util/GxNumber.h"

namespace game {

LinkList::LinkList(OnSelectLink onSelectLink) : gx::GxGroup(0), _onSelectLink(std::move(onSelectLink)) {}

// Split at every comma: "a,A,b" gives parts a, A, b and so one link; empty text gives one empty
// part and no links; a trailing comma adds an empty last part.
std::vector<LinkList::Link> LinkList::parseLinks(const std::string& text) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        size_t p = text.find(',', start);
        parts.push_back(text.substr(start, p == std::string::npos ? std::string::npos : p - start));
        if (p == std::string::npos) break;
        start = p + 1;
    }
    std::vector<Link> links;
    // i + 1 < size pairs each id with the caption after it, so an unpaired last part is never
    // read.
    for (size_t i = 0; i + 1 < parts.size(); i += 2) links.push_back({parts[i], parts[i + 1]});
    return links;
}

void LinkList::takeButtonsAway() {
    for (const auto& b : _buttons) {
        remove(b);
        _retired.push_back(b);
    }
    _buttons.clear();
}

void LinkList::setLinks(const std::vector<Link>& links) {
    takeButtonsAway();
    const int n = static_cast<int>(links.size());
    // For 3 choices: height 3*30 + 2*7 = 104 and top 180 - 52 = 128, so rows start at 128, 165 and
    // 202. For none the height is -7 and no button is made.
    const int height = kHeight * n + kMargin * (n - 1);
    const int top = gx::toInt32(kCenterV - height / 2.0);
    const int left = gx::toInt32((gx::GxG::width - kWidth) / 2.0);
    // Kept even for an empty list, so getLastLink and save see what was last asked for.
    _lastLinks = links;
    for (int i = 0; i < n; ++i) {
        std::string id = links[static_cast<size_t>(i)].id;
        // Each button's callback holds its own copy of the choice id, taken before the loop moves
        // on.
        auto button = gx::make<FlatButton>(left, top + (kHeight + kMargin) * i, kWidth, kHeight,
                                           links[static_cast<size_t>(i)].label, std::nullopt,
                                           gx::weakBind(this, [id](const gx::Ref<LinkList>& list) { list->onClick(id); }));
        // The press that revealed the list may still be held over a choice:
        // only a press that begins on the button may pick it.
        if (button->button()) button->button()->allowSwiping = false;
        _buttons.push_back(button);
        add(button);
    }
}

void LinkList::onClick(const std::string& id) {
    _lastId = id;
    // The buttons leave before the callback runs, so the callback may call setLinks again without
    // meeting them.
    takeButtonsAway();
    if (_onSelectLink) _onSelectLink(id);
}

void LinkList::update() {
    // Buttons retired by a click in the step before are released here, outside their own click.
    for (const auto& b : _retired) b->destroy();
    _retired.clear();
    gx::GxGroup::update();
}

void LinkList::destroy() {
    for (const auto& b : _retired) b->destroy();
    _retired.clear();
    _buttons.clear();
    // The callback is dropped so nothing later can reach the interpreter through it.
    _onSelectLink = nullptr;
    gx::GxGroup::destroy();
}

void LinkList::save(gx::Dynamic& data) {
    gx::Dynamic record = gx::Dynamic::object();
    record.set("lastId", _lastId);
    // A list never shown is saved as null, and restore then builds no buttons.
    if (_lastLinks) {
        gx::Dynamic list = gx::Dynamic::array();
        for (const Link& l : *_lastLinks) {
            gx::Dynamic item = gx::Dynamic::object();
            item.set("id", l.id);
            item.set("label", l.label);
            list.push(item);
        }
        record.set("lastLinks", list);
    } else {
        record.set("lastLinks", gx::Dynamic());
    }
    data.set("linkList", record);
}

namespace {
// Ids and captions are read as text, whatever kind the record holds.
std::string asText(const gx::Dynamic& v) {
    if (v.isString()) return v.asString();
    if (v.isInt()) return std::to_string(v.asInt());
    if (v.isFloat()) return gx::numberToString(v.asNumber());
    if (v.isBool()) return v.asBool() ? "true" : "false";
    return v.isNull() ? "null" : v.debugString();
}
} // namespace

void LinkList::restore(const gx::Dynamic& data) {
    gx::Dynamic record = data.get("linkList");
    // A slot without this record leaves the list as it is.
    if (!record.isObject()) return;
    gx::Dynamic lastId = record.get("lastId");
    // A null id keeps the current one rather than clearing it.
    if (!lastId.isNull()) _lastId = asText(lastId);
    gx::Dynamic lastLinks = record.get("lastLinks");
    if (lastLinks.isArray()) {
        std::vector<Link> links;
        for (size_t i = 0; i < lastLinks.size(); ++i) {
            gx::Dynamic item = lastLinks.at(i);
            links.push_back({asText(item.get("id")), asText(item.get("label"))});
        }
        // The buttons are rebuilt even when the saved list had already been clicked; whether they
        // show is left to the interpreter.
        setLinks(links);
    }
}

} // namespace game
