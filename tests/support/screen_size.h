#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/math.h"

namespace test {

// A screen the tests render at, printed by its name in test names and failure messages.
struct ScreenSize {
    const char* name;
    engine::Vec2 size;
};

inline void PrintTo(const ScreenSize& s, std::ostream* os) {
    *os << s.name;
}

// Names a case of a suite parameterised by ScreenSize after its screen.
inline std::string ScreenSizeName(const ::testing::TestParamInfo<ScreenSize>& info) {
    return info.param.name;
}

}  // namespace test
