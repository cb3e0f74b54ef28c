/*
 * Builds the named character animations as tween descriptions. "move" takes x, y and a duration
 * from the front of the argument list and makes a one-shot tween that also marks its target as the
 * character's new rest position; every other name is a ping-pong builder that ignores its
 * arguments and stops itself after a fixed number of legs. Each description's completion reaches
 * Characters::cancel for the id through a weak reference, and that cancel puts the sprite at its
 * stored rest values. The table is a function-local static built on first use.
 */
#include "game/novel/system/Animations.h"

#include <cmath>
#include <memory>

#include "game/novel/NovelScript.h"
#include "gx/GxError.h"
#include "gx/tweens/GxEase.h"
#include "gx/util/GxTimer.h"

namespace game {

namespace {

// front() on an empty vector is undefined; move checks the size before its three calls.
std::string takeFront(std::vector<std::string>& args) {
    std::string a = args.front();
    args.erase(args.begin());
    return a;
}

TweenDescription move(std::vector<std::string>& args, const std::string& id, const gx::Ref<Characters>& characters) {
    // Arguments beyond the third stay in the list.
    if (args.size() < 3) throw gx::Error("Animation \"move\" needs x, y and a duration");
    std::string xs = takeFront(args), ys = takeFront(args), ds = takeFront(args);
    // Integers and the duration are read as the script's other values are;
    // text that does not begin with a number is refused.
    if (std::isnan(NovelScript::toFloat(xs)) || std::isnan(NovelScript::toFloat(ys)))
        throw gx::Error("Animation \"move\" needs numbers for x and y, not \"" + xs + "\", \"" + ys + "\"");
    double duration = NovelScript::toFloat(ds);
    if (std::isnan(duration) || duration < 0)
        throw gx::Error("Animation \"move\" needs a duration in seconds, not \"" + ds + "\"");
    // Both values passed the toFloat check but are stored as integers: "12.7" becomes 12 and
    // "0x10" becomes 16.
    double x = NovelScript::toInt(xs), y = NovelScript::toInt(ys);

    TweenDescription d;
    // These become the record's rest values in setAnimation, so the cancel in the completion
    // leaves the character at x, y instead of snapping it back.
    d.completely.x = x;
    d.completely.y = y;
    d.values = gx::Dynamic::object();
    d.values.set("x", x);
    d.values.set("y", y);
    d.duration = duration;
    d.options.type = gx::GxTween::ONESHOT;
    d.options.ease = &gx::GxEase::sineIn;
    // Cancelling the tween releases this callback while it runs.
    d.options.complete = gx::weakBind(
        characters, [id](const gx::Ref<Characters>& chars, const gx::Ref<gx::GxTween>&) { chars->cancel(id); });
    return d;
}

// A ping-pong of one field to an absolute target, ending after `legs` legs.
Animations::Builder pingPong(const char* field, double target, double leg, int legs) {
    // The argument list is not touched, so an "anime" line's extra arguments stay in place.
    return [=](std::vector<std::string>&, const std::string& id, const gx::Ref<Characters>& characters) {
        TweenDescription d;
        d.values = gx::Dynamic::object();
        d.values.set(field, target);
        d.duration = leg;
        d.options.type = gx::GxTween::PINGPONG;
        d.options.ease = &gx::GxEase::sineIn;
        std::weak_ptr<Characters> weak = characters;
        d.options.complete = [weak, id, legs](const gx::Ref<gx::GxTween>& t) {
            // Copies first: cancelling the tween releases this callback.
            std::weak_ptr<Characters> c = weak;
            std::string key = id;
            // Returns while the tween's execution count is below legs. Once it reaches legs, the
            // tween stops and after kRestDelay seconds the character is set to rest.
            if (t->executions < legs) return;
            t->cancel();
            // The timer is weakly bound as well, so a Characters destroyed during the delay is not
            // called.
            gx::GxTimer::create(Animations::kRestDelay,
                                gx::weakBind(c, [key](const gx::Ref<Characters>& chars, const gx::Ref<gx::GxTimer>&) {
                                    chars->cancel(key);
                                }));
        };
        return d;
    };
}

} // namespace

const std::map<std::string, Animations::Builder>& Animations::table() {
    // The ping-pong builders capture their parameters by value, so the entries refer to no outside
    // storage.
    static const std::map<std::string, Builder> animes = {
        {"move", &move},
        {"jump", pingPong("y", -30, 0.08, 2)},
        {"unaduki", pingPong("y", 10, 0.4, 2)},
        {"douyou", pingPong("y", 10, 0.08, 4)},
        {"kohon", pingPong("y", 10, 0.08, 2)},
        {"uun_center", pingPong("x", 180, 0.08, 4)},
        {"gorogoronyaa", pingPong("y", 10, 0.5, 4)},
    };
    return animes;
}

const Animations::Builder* Animations::get(const std::string& name) {
    auto it = table().find(name);
    // The pointer refers into the static table and stays valid after the call.
    return it == table().end() ? nullptr : &it->second;
}

std::vector<std::string> Animations::names() {
    std::vector<std::string> out;
    // The names come out in the map's sorted order, not in the order the table is written.
    for (const auto& entry : table()) out.push_back(entry.first);
    return out;
}

} // namespace game
