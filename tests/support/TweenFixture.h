#pragma once
#include <gtest/gtest.h>

#include "gx/GxG.h"
#include "gx/plugin/TweenManager.h"
#include "gx/tweens/GxTween.h"

namespace testsupport {

// Tween tests: a fresh engine with a 16 ms step, the tween manager stepped by
// hand.
class TweenFixture : public ::testing::Test {
protected:
    void SetUp() override {
        gx::GxG::staticSetup();
        gx::GxG::elapsed = 0.016;
    }
    void TearDown() override { gx::GxG::staticSetup(); }
    void steps(int n) {
        for (int i = 0; i < n; ++i) gx::GxTween::manager->update();
    }
    bool inManager(const gx::Ref<gx::GxTween>& t) {
        for (const auto& x : gx::GxTween::manager->tweens())
            if (x == t) return true;
        return false;
    }
};

} // namespace testsupport
