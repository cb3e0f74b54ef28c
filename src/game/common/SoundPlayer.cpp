/*
 * Plays effects from a cache that lasts for the run, and one music track whose channel calls back
 * on completion to play again from the loop point. Music comes from MyAssets and effects from
 * platform::Assets. save writes the music state (source, loop point, playing) and restore reads it
 * back, restarting the track through tryPlayMusic.
 */
#include "game/common/SoundPlayer.h"

#include "game/AssetError.h"
#include "game/MyAssets.h"
#include "game/Reg.h"
#include "gx/GxError.h"
#include "gx/util/GxTrace.h"
#include "platform/assets/Assets.h"

namespace game {

namespace {

std::map<std::string, std::shared_ptr<platform::Sound>>& effects() {
    static std::map<std::string, std::shared_ptr<platform::Sound>> cache;
    return cache;
}

// The first request for an id loads the effect and caches it. A missing effect throws and is not
// cached, so a later call tries again.
std::shared_ptr<platform::Sound> effect(const std::string& id) {
    auto& cache = effects();
    auto it = cache.find(id);
    if (it != cache.end()) return it->second;
    auto sound = platform::Assets::getSound(id);
    if (!sound) throw gx::Error("No sound effect with the id \"" + id + "\"");
    cache[id] = sound;
    return sound;
}

} // namespace

void SoundPlayer::clearEffectCache() { effects().clear(); }

SoundPlayer::SoundPlayer()
    : _soundTrans(Reg::getSEVolume(), 0), _musicTrans(Reg::getMusicVolume(), 0) {}

SoundPlayer::~SoundPlayer() {
    // A player that goes away takes its music with it; effects may ring out.
    if (_musicChannel) {
        // The handler is dropped before the stop, so the channel keeps no callback into a player
        // that is being destroyed.
        _musicChannel->setOnComplete(nullptr);
        _musicChannel->stop();
    }
}

void SoundPlayer::playSound(const std::string& name) {
    _sound = effect(name);
    // Null when every mixer channel is busy: the effect is simply not heard.
    _soundChannel = _sound->play(0, 0, _soundTrans);
}

void SoundPlayer::playMusic(const std::string& name, double loopTiming, bool loop) {
    // The current track is stopped first, so two tracks never overlap.
    stopMusic();
    _music = MyAssets::getSound(name);
    _musicChannel = _music ? _music->play(0, 0, _musicTrans) : nullptr;
    // Only a looping track gets the handler; without one, the channel simply ends. The handler is
    // weak, so it never calls a player that is already gone.
    if (loop && _musicChannel) {
        _musicChannel->setOnComplete(gx::weakCallback(this, &SoundPlayer::onMusicComplete));
    }
    _musicSource = name;
    _loopTiming = loopTiming;
    _bPlaying = true;
}

bool SoundPlayer::tryPlayMusic(const std::string& name, double loopTiming, bool loop) {
    try {
        playMusic(name, loopTiming, loop);
        return true;
    } catch (const AssetError& e) {
        MyAssets::tellGoingOnWithout(name, "Music \"" + name + "\" cannot be played; going on without it", e);
        return false;
    }
}

// Every pass after the first starts here, startMs into the track (bgm_03 starts again at 9712 ms).
// The handler is set again so that the next end loops as well.
void SoundPlayer::startMusicAt(double startMs) {
    _musicChannel = _music ? _music->play(startMs, 0, _musicTrans) : nullptr;
    if (!_musicChannel) return;
    _musicChannel->setOnComplete(gx::weakCallback(this, &SoundPlayer::onMusicComplete));
}

// Unlike stopMusic, this leaves _bPlaying set, which setMusicVolume needs in order to restart the
// track.
void SoundPlayer::detachMusic() {
    if (!_musicChannel) return;
    _musicChannel->stop();
    _musicChannel->setOnComplete(nullptr);
}

void SoundPlayer::onMusicComplete() { startMusicAt(_loopTiming); }

// Plays the last effect again from its start, at the current effect volume.
void SoundPlayer::onSoundComplete() {
    if (_sound) _soundChannel = _sound->play(0, 0, _soundTrans);
}

// The channel, source and loop point are kept, so save still records the track, with playing
// false.
void SoundPlayer::stopMusic() {
    if (_musicChannel) _musicChannel->stop();
    _bPlaying = false;
}

void SoundPlayer::setSoundVolume(double volume) { _soundTrans.volume = volume; }

// The new volume takes effect by replaying from the loop point, not from the old position: a
// change during bgm_01's intro resumes it at 3301 ms.
void SoundPlayer::setMusicVolume(double volume) {
    _musicTrans.volume = volume;
    if (_musicChannel && _bPlaying) {
        detachMusic();
        startMusicAt(_loopTiming);
    }
}

void SoundPlayer::save(platform::Dynamic& data) {
    platform::Dynamic sound = platform::Dynamic::object();
    // Null until a track has been played.
    sound.set("source", _musicSource ? platform::Dynamic(*_musicSource) : platform::Dynamic());
    sound.set("loopTiming", _loopTiming);
    sound.set("playing", _bPlaying);
    data.set("sound", sound);
}

void SoundPlayer::restore(const platform::Dynamic& data) {
    if (!data.isObject() || !data.has("sound")) return;
    platform::Dynamic sound = data.get("sound");
    // A field of the wrong kind counts as missing.
    platform::Dynamic loop = sound.get("loopTiming");
    // The loop point is read before the track restarts, so the restarted track loops from the
    // saved point.
    if (loop.isNumber()) _loopTiming = loop.asNumber();
    platform::Dynamic source = sound.get("source");
    // A saved story comes back without its music rather than not at all.
    if (source.isString()) tryPlayMusic(source.asString(), _loopTiming, true);
    platform::Dynamic playing = sound.get("playing");
    // Accepts a bool, or a number where nonzero means true. True keeps the music started above.
    // False, a missing field or one of another kind falls through to stopMusic.
    if (playing.isBool() || playing.isNumber()) {
        _bPlaying = playing.isBool() ? playing.asBool() : playing.asNumber() != 0;
        if (_bPlaying) return;
    }
    stopMusic();
}

} // namespace game
