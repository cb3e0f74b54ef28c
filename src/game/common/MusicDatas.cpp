/*
 * Builds the music table once, as static Dynamic records that take their loop points from
 * music_loops by asset id, so the two tables cannot disagree. The position getters read one field
 * each through field(). The id lookup uses a map that is built once from the same records.
 */
#include "game/common/MusicDatas.h"

#include "game/common/MusicLoopPoints.h"

namespace game {

namespace {
// The three composer credits: the arranger's handle and a code.
const char* const CREDIT_A = "Yukimichi / DH-01";
const char* const CREDIT_B = "Hollybell / DH-02";
const char* const CREDIT_C = "Drumkeeper / DH-03";

// loopTiming comes from loopPointOf, so an asset missing from kTable loops from 0, which means the
// whole track.
platform::Dynamic record(const char* name, const char* composed, const char* asset) {
    auto r = platform::Dynamic::object();
    r.set("name", name);
    r.set("loopTiming", music_loops::loopPointOf(asset));
    r.set("composed", composed);
    r.set("assetPath", asset);
    return r;
}

// Outside 0..size-1 this answers a null Dynamic, which the getters turn into their defaults: with
// nine tracks, getName(9) gives "" and getLoopTiming(-1) gives 0.
platform::Dynamic field(int i, const char* key) {
    const auto& d = MusicDatas::_datas();
    if (i < 0 || i >= static_cast<int>(d.size())) return nullptr;
    return d[static_cast<std::size_t>(i)].get(key);
}
} // namespace

const std::vector<platform::Dynamic>& MusicDatas::_datas() {
    static const std::vector<platform::Dynamic> datas = {
        record("語らうひととき", CREDIT_A, "bgm_01"),
        record("クリスマス・イルミネーション", CREDIT_B, "bgm_02"),
        record("愛しさと優しさ", CREDIT_A, "bgm_03"),
        record("DRUMHOLLOWSTEAD", CREDIT_C, "bgm_04"),
        record("アイテム配置", CREDIT_B, "bgm_05"),
        record("kandou", CREDIT_C, "bgm_06"),
        record("TENSION", CREDIT_C, "bgm_07"),
        record("アイキャッチ", CREDIT_A, "bgm_08"),
        record("ジングルベルの鳴る夜", CREDIT_A, "bgm_09"),
    };
    return datas;
}

const std::map<std::string, double>& MusicDatas::_loopTimings() {
    // Filled on first use by walking _datas(). If an asset path appeared twice, the later record's
    // loop point would win.
    static const std::map<std::string, double> timings = [] {
        std::map<std::string, double> m;
        for (const auto& r : _datas()) m[r.get("assetPath").asString()] = r.get("loopTiming").toNumber(0);
        return m;
    }();
    return timings;
}

int MusicDatas::getNumMusic() { return static_cast<int>(_datas().size()); }
std::string MusicDatas::getName(int i) { return field(i, "name").toStr(""); }
std::string MusicDatas::getComposedName(int i) { return field(i, "composed").toStr(""); }
std::string MusicDatas::getAssetPath(int i) { return field(i, "assetPath").toStr(""); }
double MusicDatas::getLoopTiming(int i) { return field(i, "loopTiming").toNumber(0); }

// One map lookup by asset id, instead of a scan over the records.
double MusicDatas::getLoopTimingFromMusicId(const std::string& id) {
    auto it = _loopTimings().find(id);
    return it == _loopTimings().end() ? 0 : it->second;
}

} // namespace game
