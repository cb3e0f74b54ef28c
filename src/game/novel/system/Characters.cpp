/*
 * Keeps the story's characters on screen, one record per id in the order they first appeared, each
 * with its picture, its source and a rest position and scale. setImage fades a new picture in over
 * the old one, which waits in _soko until that fade ends; an animation set during the fade is
 * stored in the record and started by the fade's completion. cancel is the common reset: it ends
 * the fade, stops the animation and puts the sprite back at its rest values with full alpha, so
 * animation completions, save and restore call it. exitChara fades pictures out and forgets their
 * records at once, while the fading sprites stay members until their tweens remove them.
 */
#include "game/novel/system/Characters.h"

#include <memory>

#include "game/novel/system/StoryPicture.h"
#include "gx/tweens/misc/VarTween.h"
#include "gx/util/GxPoint.h"

namespace game {

namespace {

gx::TweenOptions oneShot(gx::TweenCallback complete) {
    gx::TweenOptions o;
    o.type = gx::GxTween::ONESHOT;
    o.complete = std::move(complete);
    return o;
}
} // namespace

Characters::Characters() : gx::GxGroup(0) {}

void Characters::postConstruct() {
    gx::GxGroup::postConstruct();
    _soko = gx::make<gx::GxGroup>();
    add(_soko);
}

// The tweens are stopped without their completions. Exit fades started by exitOne are held in no
// record; their weak callbacks handle a destroyed group.
void Characters::destroy() {
    for (auto& entry : _characters) {
        Record& r = entry.second;
        for (gx::Ref<gx::GxTween>* t : {&r.fadeIn, &r.tween})
            if (*t && !(*t)->finished) (*t)->cancel();
    }
    _characters.clear();
    // Pictures on their way out are still members and go with the group.
    gx::GxGroup::destroy();
}

// A linear search; ids stay unique because setImage replaces an existing record instead of adding
// one.
Characters::Record* Characters::findRecord(const std::string& id) {
    for (auto& [key, record] : _characters)
        if (key == id) return &record;
    return nullptr;
}

const Characters::Record* Characters::find(const std::string& id) const {
    return const_cast<Characters*>(this)->findRecord(id);
}

std::vector<std::string> Characters::ids() const {
    std::vector<std::string> out;
    for (const auto& entry : _characters) out.push_back(entry.first);
    return out;
}

void Characters::dropOldSprite(Record& record) {
    if (!record.oldSprite) return;
    // Moved out and cleared before destroy, so the record never holds a destroyed sprite and a
    // second call returns at once.
    gx::Ref<gx::GxSprite> old = std::move(record.oldSprite);
    record.oldSprite = nullptr;
    _soko->remove(old);
    old->destroy();
}

// For example, setImage("a", "p2", nullopt, 50, nullopt) on a character at (10, 20) with scale 2
// puts the new picture at (10, 50) with scale 2.
void Characters::setImage(const std::string& id, const std::string& source, std::optional<double> x,
                          std::optional<double> y, std::optional<double> scale) {
    // cancel puts the current sprite at its rest values, so the position copied below is the rest
    // one and not a mid-animation one; it also drops any earlier picture still waiting in _soko.
    cancel(id);
    auto picture = makeStoryPicture(source);
    Record fresh;
    Record* previous = findRecord(id);
    if (previous) {
        const auto& old = previous->sprite;
        picture->set_x(old->x);
        picture->set_y(old->y);
        picture->scale->set(old->scale->x, old->scale->y);
        _soko->add(old);
        remove(old);
        fresh.oldSprite = old;
    } else {
        picture->set_x(0);
        picture->set_y(0);
        picture->scale->set(1, 1);
    }
    if (x) picture->set_x(*x);
    if (y) picture->set_y(*y);
    if (scale) picture->scale->set(*scale, *scale);

    // The new picture starts invisible, and the old one stays under it until the fade completes.
    picture->set_alpha(0);
    // The callback may be released while it runs.
    fresh.fadeIn = gx::GxTween::tween(
        picture, alphaTo(1), kFadeTime,
        oneShot(gx::weakBind(this, [id](const gx::Ref<Characters>& c, const gx::Ref<gx::GxTween>& t) {
            c->onCompleteFadeIn(t, id);
        })));
    fresh.source = source;
    fresh.sprite = picture;
    // The rest values are read back from the picture after the overrides are applied.
    fresh.x = picture->x;
    fresh.y = picture->y;
    fresh.scale = picture->scale->x;
    // Replacing in place keeps the character's place in the list; any stored animation is dropped,
    // since fresh has none.
    if (previous) *previous = std::move(fresh);
    else _characters.emplace_back(id, std::move(fresh));
    add(picture);
}

void Characters::onCompleteFadeIn(const gx::Ref<gx::GxTween>&, const std::string& id) {
    // The id is looked up again because the character may have exited during the fade; a pending
    // animation starts only after the fade.
    Record* record = findRecord(id);
    if (!record) return;
    dropOldSprite(*record);
    if (record->tweenValue) {
        const TweenDescription& d = *record->tweenValue;
        record->tween = gx::GxTween::tween(record->sprite, d.values, d.duration, d.options);
    }
}

void Characters::exitOne(Record& record, const std::string& id) {
    cancel(id);
    // The record is read before exitChara erases it; the picture captured by the callback stays
    // referenced until its fade ends.
    gx::Ref<gx::GxSprite> picture = record.sprite;
    // The callback may be released while it runs.
    gx::GxTween::tween(picture, alphaTo(0), kFadeTime,
                       oneShot(gx::weakBind(this, [picture](const gx::Ref<Characters>& c, const gx::Ref<gx::GxTween>&) {
                           // Released only by the one who takes it out: a group
                           // destroyed meanwhile has released it already.
                           if (c->remove(picture)) picture->destroy();
                       })));
}

void Characters::exitChara(const std::optional<std::string>& id) {
    if (id) {
        Record* record = findRecord(*id);
        if (!record) return;
        exitOne(*record, *id);
        for (size_t i = 0; i < _characters.size(); ++i)
            if (_characters[i].first == *id) {
                _characters.erase(_characters.begin() + static_cast<long>(i));
                break;
            }
        return;
    }
    // Without an id, every character fades out and every record is cleared.
    for (auto& [key, record] : _characters) exitOne(record, key);
    _characters.clear();
}

void Characters::setAnimation(const std::string& id, const TweenDescription::Completely& completely,
                              const gx::Dynamic& values, double duration, const gx::TweenOptions& options) {
    Record* record = findRecord(id);
    if (!record) return;
    gx::Ref<gx::GxTween> started;
    // While the fade-in runs, nothing starts here: the description is only stored, and
    // onCompleteFadeIn starts it. The set fields of completely become the new rest values, so a
    // later cancel leaves the sprite there.
    if (!record->fadeIn || record->fadeIn->finished) started = gx::GxTween::tween(record->sprite, values, duration, options);
    record->tweenValue = TweenDescription{completely, values, duration, options};
    record->tween = started;
    if (completely.x) record->x = *completely.x;
    if (completely.y) record->y = *completely.y;
    if (completely.scale) record->scale = *completely.scale;
}

void Characters::cancel(const std::optional<std::string>& id) {
    if (!id) {
        // The loop runs over a copy of the ids from ids().
        for (const std::string& key : ids()) cancel(key);
        return;
    }
    Record* record = findRecord(*id);
    if (!record) return;
    // A fade still running is cut short and the old picture is dropped at once.
    if (record->fadeIn && !record->fadeIn->finished) {
        record->fadeIn->cancel();
        dropOldSprite(*record);
    }
    if (record->tween && !record->tween->finished) {
        gx::Ref<gx::GxTween> t = record->tween;
        // The record is cleared before the tween is cancelled, so any call back into cancel finds
        // no tween to stop.
        record->tween = nullptr;
        record->tweenValue.reset();
        t->cancel();
    }
    record->sprite->set_x(record->x);
    record->sprite->set_y(record->y);
    record->sprite->scale->set(record->scale, record->scale);
    record->sprite->set_alpha(1);
}

bool Characters::isFinished() const {
    // Only animations count; fade-ins and exit fades are not checked.
    for (const auto& entry : _characters)
        if (entry.second.tween && !entry.second.tween->finished) return false;
    return true;
}

void Characters::save(gx::Dynamic& data) {
    // The records are written in order of appearance, after cancel has brought each character to
    // rest.
    cancel();
    gx::Dynamic list = gx::Dynamic::array();
    for (const auto& [key, record] : _characters) {
        gx::Dynamic item = gx::Dynamic::object();
        item.set("ch_id", key);
        item.set("source", record.source);
        item.set("x", record.x);
        item.set("y", record.y);
        item.set("scale", record.scale);
        list.push(item);
    }
    data.set("character", list);
}

// The existing characters exit first, so each entry builds a new record, and a missing x, y or
// scale starts at 0, 0 or 1. Entries without a string ch_id and source are skipped.
void Characters::restore(const gx::Dynamic& data) {
    exitChara();
    gx::Dynamic list = data.get("character");
    for (size_t i = 0; i < list.size(); ++i) {
        gx::Dynamic item = list.at(i);
        if (!item.isObject() || !item.get("ch_id").isString() || !item.get("source").isString()) continue;
        auto number = [&](const char* key) -> std::optional<double> {
            gx::Dynamic v = item.get(key);
            if (v.isNumber()) return v.asNumber();
            return std::nullopt;
        };
        setImage(item.get("ch_id").asString(), item.get("source").asString(), number("x"), number("y"),
                 number("scale"));
    }
    // Ends the fade-ins just started, so the restored pictures show at full alpha at once.
    cancel();
}

} // namespace game
