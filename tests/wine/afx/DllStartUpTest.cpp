// tests/wine/afx/DllStartUpTest.cpp: the DLL start-up as a host sees it: the load succeeds or
// is refused as InitInstance says, and the DLL's resources are found under its own state.
#include "afx/Afx.h"
#include <gtest/gtest.h>
#include <string>

namespace {

std::string TakeEvents()
{
    char buffer[512] = "";
    ::GetEnvironmentVariableA("AFX_STARTUP_EVENTS", buffer, sizeof buffer);
    ::SetEnvironmentVariableA("AFX_STARTUP_EVENTS", nullptr);
    return buffer;
}

struct StartUpCase
{
    const char* name;
    bool refuse;                // InitInstance returns FALSE
    bool loads;
    const char* afterLoad;      // the events once LoadLibraryA has returned
};
void PrintTo(const StartUpCase& c, std::ostream* os) { *os << c.name; }

// A refused load ends the application exactly once, although the run-time start-up and the
// loader both report the detach.
const StartUpCase START_UP_CASES[] = {
    {"accepted", false, true,  "constructed init-own-state"},
    {"refused",  true,  false, "constructed init-own-state exit-own-state destroyed"},
};

class DllStartUpTest : public ::testing::TestWithParam<StartUpCase>
{
protected:
    void SetUp() override { TakeEvents(); }
    void TearDown() override { ::SetEnvironmentVariableA("AFX_STARTUP_REFUSE", nullptr); }
};

TEST_P(DllStartUpTest, LoadFollowsInitInstance)
{
    const StartUpCase& c = GetParam();
    ::SetEnvironmentVariableA("AFX_STARTUP_REFUSE", c.refuse ? "1" : nullptr);
    HMODULE module = ::LoadLibraryA("afx_startup_app.dll");
    EXPECT_EQ(module != nullptr, c.loads);
    EXPECT_EQ(TakeEvents(), c.afterLoad);
    if (module != nullptr) {
        ::FreeLibrary(module);
        EXPECT_EQ(TakeEvents(), "exit-own-state destroyed");
    }
}

INSTANTIATE_TEST_SUITE_P(Load, DllStartUpTest, ::testing::ValuesIn(START_UP_CASES));

TEST(DllResourceTest, FoundOnlyUnderTheDllsOwnState)
{
    HMODULE module = ::LoadLibraryA("afx_startup_app.dll");
    ASSERT_NE(module, nullptr);
    typedef int (*LoadOwnBitmapFn)(int);
    // Through void (*)(), the type a function pointer converts to without a warning.
    auto loadOwnBitmap = reinterpret_cast<LoadOwnBitmapFn>(
        reinterpret_cast<void (*)()>(::GetProcAddress(module, "LoadOwnBitmap")));
    ASSERT_NE(loadOwnBitmap, nullptr);
    EXPECT_EQ(loadOwnBitmap(0), 0);     // the host's state: the exe has no such bitmap
    EXPECT_EQ(loadOwnBitmap(1), 1);
    EXPECT_EQ(loadOwnBitmap(0), 0);     // the state came back when the call returned
    ::FreeLibrary(module);
    TakeEvents();
}

}  // namespace
