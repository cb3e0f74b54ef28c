#pragma once
// A headless game with a resource pack in memory (story pictures and
// scenario texts) and the embedded pictures of the story's windows.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/AssetError.h"
#include "game/AssetLoader.h"
#include "game/MyAssets.h"
#include "game/PackUnreadable.h"
#include "gx/GxError.h"
#include "gx/GxG.h"
#include "gx/GxSprite.h"
#include "gx/group/GxGroup.h"
#include "platform/graphics/BitmapData.h"
#include "support/FreshGameGlobals.h"
#include "support/GameHarness.h"
#include "support/TestPictures.h"

namespace storytest {

// Serves pictures and texts by name as the resource pack would.
class MemoryPack : public game::AssetLoader {
public:
    void picture(const std::string& name, const platform::BitmapData& b) { _pictures[name] = b.encodePNG(); }
    void picture(const std::string& name, int w, int h, uint32_t argb) {
        picture(name, platform::BitmapData(w, h, true, argb));
    }
    void text(const std::string& name, const std::string& t) { _texts[name] = t; }
    // A text the pack no longer gives, as a pack written over since it was
    // opened.
    void unreadable(const std::string& name) { _unreadable.insert(name); }

    gx::Ref<gx::CachedGraphics> getBitmapData(const std::string& name) override {
        if (auto entry = gx::GxG::bitmap->get(name); entry && entry->bitmap) return entry;
        auto it = _pictures.find(name);
        if (it == _pictures.end()) throw game::AssetError("The test pack has no asset \"" + name + "\"");
        auto bmp = platform::BitmapData::fromPNG(it->second, name);
        gx::GxG::bitmap->addWithSpaces(bmp, 0, 0, 1, 1, false, name);
        return gx::GxG::bitmap->get(name);
    }
    std::string getText(const std::string& name) override {
        if (_unreadable.count(name))
            throw game::PackUnreadable("The test pack changed since it was opened: \"" + name + "\"", true);
        auto it = _texts.find(name);
        if (it == _texts.end()) throw game::AssetError("The test pack has no asset \"" + name + "\"");
        return it->second;
    }
    bool has(const std::string& name) const override { return _pictures.count(name) || _texts.count(name); }

private:
    std::map<std::string, std::vector<uint8_t>> _pictures;
    std::map<std::string, std::string> _texts;
    std::set<std::string> _unreadable;
};

// Installs a memory pack as the game's resource pack while it lives.
struct PackScope {
    std::shared_ptr<MemoryPack> pack = std::make_shared<MemoryPack>();
    std::shared_ptr<game::AssetLoader> saved = game::MyAssets::currentLoader();
    PackScope() { game::MyAssets::setLoader(pack); }
    ~PackScope() { game::MyAssets::setLoader(saved); }
};

class StoryFixture : public ::testing::Test {
protected:
    void SetUp() override {
        auto& p = *packScope.pack;
        p.picture("bg_a", 640, 480, 0xFF203060);
        p.picture("bg_b", 640, 480, 0xFF604020);
        p.picture("bg_c", 640, 480, 0xFF206040);
        p.picture("ch_a", 32, 64, 0xFFE0A0A0);
        p.picture("ch_b", 32, 64, 0xFFA0E0A0);
        p.picture("ch_c", 32, 64, 0xFFA0A0E0);
        pictures.flatStrips();
        pictures.solid("textwindow", 640, 130, 0xE0102040);
        pictures.solid("arrow", 24, 24, 0xFFFFD040);
        for (const char* id : {"btn_save", "btn_load", "btn_skip"}) pictures.solid(id, 204, 24, 0xFF304080);
        pictures.solid("btn_options", 294, 24, 0xFF304080);
        harness = std::make_unique<test::GameHarness>();
    }
    void TearDown() override { harness.reset(); }

    // One engine step per call.
    void steps(int n) { harness->frames(n); }

    template <class T>
    gx::Ref<T> onStage(const gx::Ref<T>& member) {
        harness->state()->add(member);
        return member;
    }

    // Steps a tween or timer of this length takes at the engine's 0.016-second step.
    static int stepsFor(double seconds) {
        double t = 0;
        int n = 0;
        while (t < seconds) t += 0.016, ++n;
        return n;
    }

    static bool destroyed(const gx::Ref<gx::GxSprite>& s) { return !s->scale; }

    static bool holds(const gx::Ref<gx::GxGroup>& g, const gx::Ref<gx::GxBasic>& m) {
        for (const auto& x : g->members)
            if (x == m) return true;
        return false;
    }

    testsupport::FreshGameGlobals fresh;
    PackScope packScope;
    testsupport::TestPictures pictures;
    std::unique_ptr<test::GameHarness> harness;
};

} // namespace storytest
