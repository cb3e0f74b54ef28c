#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/data/Dynamic.h"
#include "platform/sound/Sound.h"
#include "platform/sound/SoundChannel.h"
#include "platform/sound/SoundTransform.h"

namespace game {

// The game's music and effect player: one music channel that starts again
// from a loop point each time the track ends, and effects that may overlap.
// Volumes come from the settings when it is made; later changes reach it
// only through the two volume setters.
//
// Held by shared_ptr (a screen may hand its player on to the next one); make
// it with std::make_shared. Completion handlers hold it weakly, so a player
// that is gone is never called back.
class SoundPlayer final : public std::enable_shared_from_this<SoundPlayer> {
public:
    SoundPlayer();
    virtual ~SoundPlayer();
    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;

    // One effect, once, at the effect volume. An unknown id is an error
    // naming it.
    virtual void playSound(const std::string& name);
    // A track of the resource pack from its start; with loop, every later
    // pass runs from loopTiming (milliseconds) to the end.
    // A track the pack lacks or cannot decode raises gx::Error naming it.
    virtual void playMusic(const std::string& name, double loopTiming = 0, bool loop = true);
    // As playMusic, for screens that go on without their music: a track that
    // the pack cannot give (an AssetError) is logged with the reason and the
    // answer is false; any other error passes through.
    bool tryPlayMusic(const std::string& name, double loopTiming = 0, bool loop = true);
    virtual void stopMusic();
    // Applies to effects started afterwards.
    virtual void setSoundVolume(double volume);
    // While music plays, restarts it at the loop point with the new volume
    // (and from then on it repeats).
    virtual void setMusicVolume(double volume);
    virtual void onMusicComplete();
    virtual void onSoundComplete();
    // The "sound" sub-record of a save slot: source, loopTiming, playing.
    virtual void save(platform::Dynamic& data);
    virtual void restore(const platform::Dynamic& data);

    const std::shared_ptr<platform::SoundChannel>& musicChannel() const { return _musicChannel; }
    const std::shared_ptr<platform::SoundChannel>& soundChannel() const { return _soundChannel; }
    const std::optional<std::string>& musicSource() const { return _musicSource; }
    double loopTiming() const { return _loopTiming; }
    bool isPlaying() const { return _bPlaying; }
    double musicVolume() const { return _musicTrans.volume; }
    double soundVolume() const { return _soundTrans.volume; }

    // Decoded effects are kept for the run; tests empty the cache.
    static void clearEffectCache();

private:
    void startMusicAt(double startMs);
    void detachMusic();

    std::shared_ptr<platform::Sound> _sound;
    platform::SoundTransform _soundTrans;
    std::shared_ptr<platform::SoundChannel> _soundChannel;
    std::shared_ptr<platform::Sound> _music;
    platform::SoundTransform _musicTrans;
    std::shared_ptr<platform::SoundChannel> _musicChannel;
    std::optional<std::string> _musicSource;
    double _loopTiming = 0;
    bool _bPlaying = false;
};

} // namespace game
