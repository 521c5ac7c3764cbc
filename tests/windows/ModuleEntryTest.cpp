// What a Windows host does before and after it uses the factory: it calls the module's InitDll and ExitDll.

#include "HostFixture.h"
#include "PlatformModule.h"

#include <pluginterfaces/base/ipluginbase.h>

#include <windows.h>

namespace
{
// Casts the address GetProcAddress finds to the requested function-pointer type by way of void*. A
// missing export comes back null, and the test asserts on that before any call.
template <typename Function>
Function exportedFunction (HMODULE library, const char* name)
{
    return reinterpret_cast<Function> (reinterpret_cast<void*> (GetProcAddress (library, name)));
}
} // namespace

TEST (ModuleEntryTest, InitDllAndExitDllAreExportedAndSucceedAroundTheFactory)
{
    const auto path = vst3host::PlatformModule::binaryPath (bundleUnderTest());
    auto* library = LoadLibraryA (path.c_str());
    ASSERT_NE (library, nullptr) << path << ": error " << GetLastError();

    using EntryPoint = bool (*)();
    using FactoryFunction = Steinberg::IPluginFactory* (*) ();
    const auto initDll = exportedFunction<EntryPoint> (library, "InitDll");
    const auto exitDll = exportedFunction<EntryPoint> (library, "ExitDll");
    const auto getPluginFactory = exportedFunction<FactoryFunction> (library, "GetPluginFactory");
    ASSERT_NE (initDll, nullptr);
    ASSERT_NE (exitDll, nullptr);
    ASSERT_NE (getPluginFactory, nullptr);

    // InitDll runs before the factory is fetched. The factory is then used and released, and
    // ExitDll follows before the library is freed: the order this test checks.
    EXPECT_TRUE (initDll());

    auto* factory = getPluginFactory();
    ASSERT_NE (factory, nullptr);
    EXPECT_GT (factory->countClasses(), 0);
    // The factory is released before ExitDll, so no reference taken from the module is still held
    // when the module's exit call runs.
    factory->release();

    EXPECT_TRUE (exitDll());
    FreeLibrary (library);
}
