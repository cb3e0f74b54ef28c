#include "gx/plugin/TweenManager.h"

#include "gx/plugin/ManagerWalk.h"
#include "gx/tweens/GxTween.h"

namespace gx {

TweenManager::TweenManager() { _visible = false; }

Ref<GxTween> TweenManager::add(const Ref<GxTween>& tween, bool start) {
    if (!tween) return nullptr;
    _tweens.push_back(tween);
    if (start) tween->start();
    return tween;
}

Ref<GxTween> TweenManager::remove(const Ref<GxTween>& tween) {
    if (!tween) return nullptr;
    Ref<GxTween> keep = tween;
    keep->active = false;
    keep->destroy();
    for (size_t i = 0; i < _tweens.size(); ++i) {
        if (_tweens[i] == keep) {
            ManagerWalk::remove(_tweens, i, _next, _end);
            break;
        }
    }
    return keep;
}

void TweenManager::clear() {
    while (!_tweens.empty()) remove(_tweens.front());
}

void TweenManager::onStateSwitch() { clear(); }

void TweenManager::update() {
    // The finished list is reused between steps so a quiet step allocates nothing.
    _finished.clear();
    {
        ManagerWalk walk(_next, _end, _tweens.size());
        while (_next < _end) {
            Ref<GxTween> tween = _tweens[_next++];
            if (!tween->active) continue;
            tween->update();
            if (tween->finished) _finished.push_back(tween);
        }
    }
    // A callback may add or finish tweens: take a private copy of the list.
    if (_finished.empty()) return;
    std::vector<Ref<GxTween>> done;
    done.swap(_finished);
    for (const auto& tween : done) tween->finish();
}

} // namespace gx
