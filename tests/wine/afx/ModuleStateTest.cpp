// tests/wine/afx/ModuleStateTest.cpp: which module state is current, AFX_MANAGE_STATE's
// restoring on every way out, and resources found only in the current state's module.
#include "afx/Afx.h"
#include "AfxTestResource.h"
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// A state whose resources are another module's (one that has none of the test's resources).
AFX_MODULE_STATE ForeignState()
{
    // GetModuleHandleA adds no reference, so the handle needs no FreeLibrary, and kernel32 stays
    // loaded for as long as the process runs.
    HINSTANCE kernel = ::GetModuleHandleA("kernel32.dll");
    return AFX_MODULE_STATE{kernel, kernel, nullptr};
}

TEST(ModuleStateTest, HostStateIsCurrentUntilSwitched)
{
    EXPECT_NE(AfxGetModuleState(), AfxGetStaticModuleState());
    EXPECT_EQ(AfxGetResourceHandle(), ::GetModuleHandleA(nullptr));
    EXPECT_EQ(AfxGetInstanceHandle(), ::GetModuleHandleA(nullptr));
}

// Reports through pSeen the state that was current inside the switch, so the caller can check that
// the switch happened and not only that it was undone.
int ReturnEarly(AFX_MODULE_STATE* pState, AFX_MODULE_STATE** pSeen)
{
    AFX_MANAGE_STATE(pState);
    *pSeen = AfxGetModuleState();
    return 1;
}

void Throw(AFX_MODULE_STATE* pState, AFX_MODULE_STATE** pSeen)
{
    AFX_MANAGE_STATE(pState);
    *pSeen = AfxGetModuleState();
    throw std::runtime_error("out");
}

TEST(ModuleStateTest, ManageStateRestoresThePreviousStateOnEveryWayOut)
{
    // A third state, neither the host's nor the static one: a restore that went back to the host's
    // state instead of the previous one would show in the checks after each call.
    AFX_MODULE_STATE outer = ForeignState();
    AFX_MODULE_STATE* host = AfxGetModuleState();
    AFX_MODULE_STATE* seen = nullptr;
    {
        AFX_MANAGE_STATE(&outer);
        EXPECT_EQ(AfxGetModuleState(), &outer);

        ReturnEarly(AfxGetStaticModuleState(), &seen);
        EXPECT_EQ(seen, AfxGetStaticModuleState());
        EXPECT_EQ(AfxGetModuleState(), &outer);

        // ReturnEarly left the static state's address here; without the reset the check after
        // Throw would pass even if Throw had never switched.
        seen = nullptr;
        EXPECT_THROW(Throw(AfxGetStaticModuleState(), &seen), std::runtime_error);
        EXPECT_EQ(seen, AfxGetStaticModuleState());
        EXPECT_EQ(AfxGetModuleState(), &outer);
    }
    EXPECT_EQ(AfxGetModuleState(), host);
    EXPECT_EQ(AfxGetResourceHandle(), ::GetModuleHandleA(nullptr));
}

TEST(ModuleStateTest, ApplicationIsTheStaticStatesOnly)
{
    ASSERT_EQ(AfxGetStaticModuleState()->m_pCurrentWinApp, nullptr);
    {
        // The constructor enters the object in the static state although the host's state is
        // current, so AfxGetApp() finds it only after the switch below.
        CWinApp app("afx test");
        EXPECT_EQ(AfxGetApp(), nullptr);
        // Declared after app, so it is undone first: app is destroyed with the host's state
        // current again, and must still clear the static state's pointer.
        AFX_MANAGE_STATE(AfxGetStaticModuleState());
        EXPECT_EQ(AfxGetApp(), &app);
        EXPECT_STREQ(AfxGetApp()->m_pszAppName, "afx test");
    }
    EXPECT_EQ(AfxGetStaticModuleState()->m_pCurrentWinApp, nullptr);
}

struct ResourceCase
{
    const char* name;
    bool foreign;       // look under ForeignState(), else under the host's (the test exe)
    UINT id;
    LPCSTR type;
    bool found;
};
// Found by GoogleTest through argument-dependent lookup, so a failing case is printed by its name.
void PrintTo(const ResourceCase& c, std::ostream* os) { *os << c.name; }

// The foreign state is searched alone: nothing falls back to the exe.
const ResourceCase RESOURCE_CASES[] = {
    {"dialog in exe",          false, IDD_TEST,        RT_DIALOG, true},
    {"bitmap in exe",          false, IDB_TEST_SQUARE, RT_BITMAP, true},
    {"dialog id as bitmap",    false, IDD_TEST,        RT_BITMAP, false},
    {"missing id",             false, 999,             RT_DIALOG, false},
    {"exe dialog, foreign",    true,  IDD_TEST,        RT_DIALOG, false},
    {"exe bitmap, foreign",    true,  IDB_TEST_SQUARE, RT_BITMAP, false},
};

class FindResourceTest : public ::testing::TestWithParam<ResourceCase> {};

TEST_P(FindResourceTest, CurrentStateOnly)
{
    const ResourceCase& c = GetParam();
    AFX_MODULE_STATE foreign = ForeignState();
    // The switch must stand at function level, since inside an if block it would end at the
    // closing brace. Host cases therefore switch to the state that is already current. foreign is
    // declared first so that it outlives the switch.
    AFX_MANAGE_STATE(c.foreign ? &foreign : AfxGetModuleState());
    // Read after the switch, so it is the module of the state under test: "bitmap in exe" expects
    // the exe's handle, "exe bitmap, foreign" expects null.
    HINSTANCE expected = c.found ? AfxGetResourceHandle() : nullptr;
    EXPECT_EQ(AfxFindResourceHandle(MAKEINTRESOURCEA(c.id), c.type), expected);
    // RT_BITMAP is an integer id cast to a pointer, so comparing the pointers is enough.
    if (c.type == RT_BITMAP) {
        CBitmap bitmap;
        EXPECT_EQ(bitmap.LoadBitmap(c.id) != FALSE, c.found);
        EXPECT_EQ(bitmap.GetSafeHandle() != nullptr, c.found);
    }
}

INSTANTIATE_TEST_SUITE_P(Resources, FindResourceTest, ::testing::ValuesIn(RESOURCE_CASES));

// LoadBitmapA(nullptr, id) would give the system's bitmap of that number.
TEST(ModuleStateTest, LoadBitmapTakesNoSystemBitmap)
{
    const UINT SYSTEM_CLOSE_BITMAP = 32754;     // OBM_CLOSE
    // Shows that the system does have this bitmap; otherwise the failed load below would prove
    // nothing.
    ASSERT_NE(::LoadBitmapA(nullptr, MAKEINTRESOURCEA(SYSTEM_CLOSE_BITMAP)), nullptr);
    CBitmap bitmap;
    EXPECT_FALSE(bitmap.LoadBitmap(SYSTEM_CLOSE_BITMAP));
    EXPECT_EQ(bitmap.GetSafeHandle(), nullptr);
}

}  // namespace
