#include <gtest/gtest.h>

#include <cmath>

#include "platform/system/on_demand_library.h"

namespace lumivar {
namespace {

TEST(OnDemandLibrary, FindsTheLibrarysOwnFunctionAndTheSameOneAgain) {
    OnDemandLibrary math("libm.so.6");
    using Cosine = double (*)(double);
    const auto cosine = reinterpret_cast<Cosine>(math.Function("cos"));
    ASSERT_NE(cosine, nullptr);
    EXPECT_EQ(cosine(0.5), std::cos(0.5));
    EXPECT_EQ(reinterpret_cast<Cosine>(math.Function("cos")), cosine);
}

// As the dynamic loader does for a library missing at start-up: its
// message on standard error, status 127.
TEST(OnDemandLibraryDeathTest, AMissingLibraryOrFunctionEndsTheProgramWithTheLoadersMessage) {
    EXPECT_EXIT(OnDemandLibrary("libnot-a-lumivar-library.so.0").Function("anything"), ::testing::ExitedWithCode(127),
                "lumivar: error while loading shared libraries: libnot-a-lumivar-library.so.0: cannot open");
    EXPECT_EXIT(OnDemandLibrary("libm.so.6").Function("not_a_function_of_libm"), ::testing::ExitedWithCode(127),
                "lumivar: error while loading shared libraries: .*not_a_function_of_libm");
}

}  // namespace
}  // namespace lumivar
