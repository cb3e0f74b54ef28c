// Plays arbitrary text as a scenario on the story screen for a bounded number
// of steps, with a fake clock and advancing input: a script fault must stop
// the story with a message, never crash or corrupt memory. The pack lacks
// every track and all but two pictures: the story goes on without them, and
// a screen it leaves for that cannot open (a clip, a battle) gives way to the
// title, as in the game.
#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "game/AssetError.h"
#include "game/AssetLoader.h"
#include "game/DefaultAssetLibrary.h"
#include "game/MyAssets.h"
#include "game/Reg.h"
#include "game/novel/system/LinkList.h"
#include "game/novel/system/NovelEngine.h"
#include "game/common/ScreenFlow.h"
#include "game/states/SimpleNovelState.h"
#include "gx/GxError.h"
#include "gx/GxG.h"
#include "gx/GxGame.h"
#include "gx/GxSubState.h"
#include "gx/util/GxTrace.h"
#include "platform/graphics/BitmapData.h"
#include "platform/app/Lib.h"
#include "platform/sound/SoundMixer.h"

// An input makes and frees a whole story screen: with the default quarantine
// of 256 MB every freed picture was fresh memory again (three times the
// resident size, a fifth slower), and 30-frame allocation stacks were a
// twentieth of the time. An input allocates about 2 MB, so 32 MB still holds
// what the last dozen inputs freed; a report keeps its full stack and 12
// frames of where the memory came from.
// ASAN_OPTIONS still overrides both.
extern "C" const char* __asan_default_options() { return "quarantine_size_mb=32:malloc_context_size=12"; }

namespace {

// Serves the fuzzed script as "fuzz" and two plain pictures; anything else
// is missing, as a damaged pack would be.
class FuzzPack : public game::AssetLoader {
public:
    std::string script;
    gx::Ref<gx::CachedGraphics> getBitmapData(const std::string& name) override {
        if (auto entry = gx::GxG::bitmap->get(name); entry && entry->bitmap) return entry;
        if (name != "bg_a" && name != "ch_a") throw game::AssetError("no picture \"" + name + "\"");
        gx::GxG::bitmap->addWithSpaces(
            std::make_shared<platform::BitmapData>(name == "bg_a" ? 64 : 16, 32, true, 0xFF336699), 0, 0, 1, 1, false,
            name);
        return gx::GxG::bitmap->get(name);
    }
    std::shared_ptr<platform::Sound> getSound(const std::string& name) override {
        throw game::AssetError("no track \"" + name + "\"");
    }
    std::string getText(const std::string& name) override {
        // The fallback scene exists, as in the game's pack.
        if (name == "sc_error") return "text:x\r\nwait:\r\n";
        if (name != "fuzz") throw game::AssetError("no scenario \"" + name + "\"");
        return script;
    }
};

int32_t now = 1000;
std::shared_ptr<gx::GxGame> theGame;
std::shared_ptr<FuzzPack> pack;

void setUp() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // Every input saves its read marks and each settings overlay its
    // settings, with a flush to disk each time; in memory the same writes
    // cost a fraction of a disk's.
    std::error_code ec;
    setenv("DRUMHOLLOWSTEAD_SAVE_DIR",
           std::filesystem::is_directory("/dev/shm", ec) ? "/dev/shm/drum_fuzz_saves" : "/tmp/drum_fuzz_saves", 1);
    platform::SoundMixer::shared()->setAutoOpen(false);
    gx::GxTrace::function = [](const std::string&, const gx::GxTraceInfo*) {};
    platform::Lib::setTimer([] { return now; });
    gx::GxG::staticSetup();
    game::Reg::staticSetup();
    platform::Lib::init(nullptr, 640, 480, 60, 0, 0, "fuzz", false);
    game::DefaultAssetLibrary::install({});
    pack = std::make_shared<FuzzPack>();
    game::MyAssets::setLoader(pack);
    theGame = std::make_shared<gx::GxGame>(640, 480, gx::classOf<gx::GxState>(), 1.0, 60, 60, true, false);
    game::ScreenFlow::install(*theGame);
    platform::Lib::current()->addChild(theGame);
    // The story screen's plain fills (background, blind, overlay backdrop,
    // message panel), text window picture and button sheets are shared
    // cache entries nothing draws into. Kept across screen switches from
    // before the first input, so every input starts from the same cache and
    // none fills or decodes them afresh.
    for (std::uint32_t color : {0xFFFFFFFFu, 0xFF000000u, 0xBB000000u})
        gx::GxG::bitmap->create(640, 480, color)->persist = true;
    gx::GxG::bitmap->create(560, 200, 0xAA000033u)->persist = true;
    for (const char* sheet : {"textwindow", "arrow", "btn_save", "btn_load", "btn_options"})
        gx::GxG::bitmap->add(std::string(sheet))->persist = true;
    // So are the pictures of the settings and log overlays, which Escape and
    // Up open in most inputs: decoding them at every opening was a large
    // part of an input.
    for (const char* picture : {"img_options", "img_back", "checkbox_frame", "checkbox_check", "bc_alpha", "snow_1",
                                "snow_2", "snow_3", "snow_4", "img_log", "img_page_up", "img_page_down"})
        gx::GxG::bitmap->add(std::string(picture))->persist = true;
}

void key(SDL_Keycode sym, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = sym;
    SDL_PushEvent(&e);
}

void frame() {
    now += 17;
    platform::Lib::frame();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (!theGame) setUp();
    if (size > 4096) return 0;
    pack->script.assign(reinterpret_cast<const char*>(data), size);
    game::Reg::staticSetup();
    // The story screen is made once and reset for each input; a new one is
    // made only after a story function has left it. A switch the last input
    // requested but did not reach is called off.
    if (auto screen = std::dynamic_pointer_cast<game::SimpleNovelState>(theGame->state())) {
        gx::GxG::switchState(screen);
        screen->restart("fuzz");
    } else {
        gx::GxG::switchState(gx::make<game::SimpleNovelState>("fuzz"));
    }
    frame();
    for (int step = 0; step < 90; ++step) {
        auto story = std::dynamic_pointer_cast<game::SimpleNovelState>(gx::GxG::state());
        if (!story) break;  // a story function left the screen
        auto engine = story->engine();
        // Nothing more can happen: stopped by a fault, or waiting at the end
        // of the scenario with no overlay open.
        if (!engine || !engine->error().empty()) break;
        if (engine->isWaiting() && !engine->isSelecting() && engine->script() && !engine->script()->hasNext() &&
            !story->subState && step > 1)
            break;
        if (engine && engine->isSelecting() && !engine->linkList()->buttons().empty() && step % 7 == 6)
            engine->linkList()->onClick(engine->linkList()->getLastLink()->front().id);
        const SDL_Keycode keys[] = {SDLK_RETURN, SDLK_z, SDLK_SPACE, SDLK_UP, SDLK_ESCAPE, SDLK_LCTRL};
        const SDL_Keycode k = keys[(step / 2 + (size ? data[step % size] : 0)) % 6];
        key(k, step % 2 == 0);
        // Drawn every few steps, and after the last: drawing (text layout
        // above all) is a large part of a step and changes nothing in the story.
        story->set_visible(step % 6 == 5);
        frame();
        if (gx::GxG::state() && gx::GxG::state()->subState && step % 5 == 4) gx::GxG::state()->subState->close();
    }
    key(SDLK_LCTRL, false);
    if (auto state = gx::GxG::state(); state && !state->visible()) {
        state->set_visible(true);
        theGame->draw();
    }
    // The input's read marks and log go before it ends, so that libFuzzer
    // sees fewer inputs that end holding more than they found.
    game::Reg::staticSetup();
    return 0;
}
