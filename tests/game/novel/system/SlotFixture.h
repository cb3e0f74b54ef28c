#pragma once
// The game from its first screen (real pack, embedded pictures, a fresh save
// folder, a mixer that never opens a device), with helpers for story save
// slots: the hand-written fixture record, writing records, blocking writes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "game/DefaultAssetLibrary.h"
#include "game/Reg.h"
#include "game/novel/system/NovelEngine.h"
#include "game/novel/system/SaveLoadBaseWindow.h"
#include "game/novel/system/SaveSlots.h"
#include "game/states/InitializeState.h"
#include "game/states/SimpleNovelState.h"
#include "game/states/TitleState.h"
#include "gx/GxG.h"
#include "platform/assets/Assets.h"
#include "platform/data/Serializer.h"
#include "platform/data/SharedObject.h"
#include "platform/data/Unserializer.h"
#include "platform/sound/SoundMixer.h"
#include "support/FileSizeLimit.h"
#include "support/TitleFixture.h"

namespace slottest {

// The record written by hand from the slot record's table, key by key.
inline std::string fixtureText() {
    std::ifstream in(std::string(GX_SOURCE_DIR) + "/tests/fixtures/SAVEDATA_full.sol", std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}
inline gx::Dynamic fixtureRecord() { return platform::Unserializer::run(fixtureText()); }

// While it lives, no file of this process can grow past a few bytes: the
// store's temporary file is created, but its write is refused.
struct BlockedWrites : testsupport::FileSizeLimit {
    BlockedWrites() : FileSizeLimit(16) {}
};

class SlotFixture : public testsupport::TitleFixture {
protected:
    // Stores a record as the slot's file, as another run would have left it.
    void putRecord(int slot, const gx::Dynamic& record) { putText(slot, platform::Serializer::run(record)); }
    void putText(int slot, const std::string& text) {
        std::ofstream(recordPath(slot), std::ios::binary) << text;
        saves.newRun();
    }
    std::string recordPath(int slot) const { return saves.path() + game::SaveSlots::recordName(slot) + ".sol"; }
    std::string fileText(int slot) const {
        std::ifstream in(recordPath(slot), std::ios::binary);
        std::ostringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    // The record as the store holds it now.
    gx::Dynamic stored(int slot) const {
        return platform::SharedObject::getLocal(game::SaveSlots::recordName(slot))->data;
    }

    std::shared_ptr<game::SimpleNovelState> story() const { return harness->stateAs<game::SimpleNovelState>(); }
    gx::Ref<game::NovelEngine> engine() const { return story() ? story()->engine() : nullptr; }
    // A story screen on a scenario, ready after its first step.
    void startStory(const std::string& script, int index = -1, int slot = -1) {
        gx::GxG::switchState(gx::make<game::SimpleNovelState>(script, index, slot));
        frame(2);
        ASSERT_TRUE(story());
    }
};

} // namespace slottest
