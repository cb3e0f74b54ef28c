/*
 * Checks version text: dotted numbers after a fixed name, with a hyphenated suffix only when the
 * suffix is non-empty.
 */
#include <gtest/gtest.h>

#include "gx/system/GxVersion.h"

using gx::GxVersion;

TEST(GxVersion, Text) {
    EXPECT_EQ(GxVersion(3, 3, 11).toString(), "Quenderby 3.3.11");
    EXPECT_EQ(GxVersion(1, 2, 3, "rc").toString(), "Quenderby 1.2.3-rc");
    EXPECT_EQ(GxVersion(1, 2, 3, "").toString(), "Quenderby 1.2.3");
}
