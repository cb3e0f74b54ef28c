#pragma once
#include <cstdint>

#include "support/TestPictures.h"

namespace td_test {

// Plain pictures of the battle field's sizes under their asset ids.
struct FieldPictures : testsupport::TestPictures {
    FieldPictures() {
        solid("fog", 640, 480, 0xFF405070);
        solid("cloud", 217, 78, 0xFFD0D8E8);
        for (const char* id : {"snow_1", "snow_2", "snow_3", "snow_4"}) solid(id, 91, 105, 0xFFF0F4FF);
        solid("frame_left", 16, 480, 0xFF202838);
        solid("frame_right", 240, 480, 0xFF202838);
    }
};

} // namespace td_test
