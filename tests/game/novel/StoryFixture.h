#pragma once
// A headless game with story pictures and scenario texts in memory.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "support/GameHarness.h"
#include "gx/GxSprite.h"
#include "gx/group/GxGroup.h"
#include "platform/AssetLibrary.h"
#include "platform/Assets.h"
#include "platform/BitmapData.h"

namespace storytest {

class MemoryAssets : public platform::AssetLibrary {
public:
    std::map<std::string, std::vector<uint8_t>> items;
    void picture(const std::string& id, int w, int h, uint32_t argb) {
        items[id] = platform::BitmapData(w, h, true, argb).encodePNG();
    }
    void text(const std::string& id, const std::string& t) { items[id] = std::vector<uint8_t>(t.begin(), t.end()); }
    bool exists(const std::string& id) const override { return items.count(id) > 0; }
    std::optional<std::vector<uint8_t>> getBytes(const std::string& id) override {
        auto it = items.find(id);
        if (it == items.end()) return std::nullopt;
        return it->second;
    }
};

class StoryFixture : public ::testing::Test {
protected:
    void SetUp() override {
        assets = std::make_shared<MemoryAssets>();
        assets->picture("bg_a", 640, 480, 0xFF203060);
        assets->picture("bg_b", 640, 480, 0xFF604020);
        assets->picture("bg_c", 640, 480, 0xFF206040);
        assets->picture("ch_a", 32, 64, 0xFFE0A0A0);
        assets->picture("ch_b", 32, 64, 0xFFA0E0A0);
        assets->picture("ch_c", 32, 64, 0xFFA0A0E0);
        platform::Assets::registerLibrary("default", assets);
        harness = std::make_unique<test::GameHarness>();
    }
    void TearDown() override {
        harness.reset();
        platform::Assets::unregisterLibrary("default");
    }

    // One engine step per call.
    void steps(int n) { harness->frames(n); }

    template <class T>
    gx::Ref<T> onStage(const gx::Ref<T>& member) {
        harness->state()->add(member);
        return member;
    }

    // Steps a tween of this length takes at the engine's 0.016-second step.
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

    std::shared_ptr<MemoryAssets> assets;
    std::unique_ptr<test::GameHarness> harness;
};

} // namespace storytest
