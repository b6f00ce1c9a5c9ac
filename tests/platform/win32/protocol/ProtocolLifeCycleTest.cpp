// The page protocol over a whole run of the application object: its
// initialisation registers the class object, its end gives back everything the
// protocol took (page base, session, factory, class object, COM).
#include "tests/platform/win32/protocol/ProtocolFixture.h"
#include "tests/support/HeadlessBackend.h"

#include <gtest/gtest.h>

namespace {

using win32::CLSID_PageProtocolHandler;
using win32::PageProtocolHandler;

bool ClassObjectRegistered() {
    IClassFactory* factory = nullptr;
    const HRESULT found =
        CoGetClassObject(CLSID_PageProtocolHandler, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER,
                         nullptr, IID_IClassFactory, reinterpret_cast<void**>(&factory));
    if (factory)
        factory->Release();
    return SUCCEEDED(found);
}

// OLE counts its joins per thread: a further join answers S_FALSE only when
// the thread has joined OLE already (joining COM alone does not count).
bool ThreadJoinedOle() {
    const HRESULT result = OleInitialize(nullptr);
    if (SUCCEEDED(result))
        OleUninitialize();
    return result == S_FALSE;
}

TEST(ProtocolLifeCycle, TheWindowThreadJoinsOleForTheApplicationsLife) {
    ASSERT_FALSE(ThreadJoinedOle());
    {
        HeadlessBackend backend;
        ui::TApplication application(backend);
        application.Initialize();
        EXPECT_TRUE(ThreadJoinedOle());
        // Still a single-threaded apartment.
        EXPECT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), RPC_E_CHANGED_MODE);
    }
    EXPECT_FALSE(ThreadJoinedOle());
}

TEST(ProtocolLifeCycle, TheApplicationsEndUndoesTheRegistration) {
    SetArchiveImage(SampleImage());
    const long liveBefore = PageProtocolHandler::LiveObjects();
    // This test's own apartment keeps COM usable after the application's end.
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
    {
        HeadlessBackend backend;
        ui::TApplication application(backend);
        application.Initialize();
        ASSERT_TRUE(ClassObjectRegistered());
        RegisterPageProtocol();
        EXPECT_EQ(PageBase, L"http://kelvra-pages-invalid/");
        UnregisterPageProtocol(); // as the main window does when it is destroyed
    }
    EXPECT_TRUE(PageBase.empty());
    EXPECT_FALSE(ClassObjectRegistered());
    EXPECT_EQ(PageProtocolHandler::LiveObjects(), liveBefore);

    // A second run of the program's start registers anew.
    {
        HeadlessBackend backend;
        ui::TApplication application(backend);
        application.Initialize();
        EXPECT_TRUE(ClassObjectRegistered());
    }
    EXPECT_FALSE(ClassObjectRegistered());
    CoUninitialize();
    ProtocolMode = 0;
    ClearArchiveImage();
}

} // namespace
