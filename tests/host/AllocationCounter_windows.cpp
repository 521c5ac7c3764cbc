#include "engine/AllocationCounter.h"

#include <windows.h>

#include <psapi.h>

#include <atomic>
#include <cstring>
#include <cwchar>
#include <iterator>

// A module carries its own C++ runtime (linked statically), whose operator new calls the C library's
// malloc through the module's import table, like the module's own calls. The counting functions go
// into the import tables of this program and of every module loaded from outside the system folder,
// the plug-in among them; Windows' own libraries keep theirs.
namespace
{
// Not thread_local: MinGW keeps those in blocks that it allocates on first use, which would call
// back into the counting functions. The scopes belong to the thread that opened the first one.
std::atomic<int> openScopes { 0 };
std::atomic<DWORD> countingThread { 0 };
std::atomic<int> allocations { 0 };

void noteAllocation() noexcept
{
    if (openScopes.load() > 0 && GetCurrentThreadId() == countingThread.load())
        ++allocations;
}

// The C library's own functions, looked up before any import is redirected. Plain pointers rather than
// function-local statics: a static's first-use guard takes a lock that itself may allocate.
void*(__cdecl* nextMalloc) (size_t) = nullptr;
void*(__cdecl* nextCalloc) (size_t, size_t) = nullptr;
void*(__cdecl* nextRealloc) (void*, size_t) = nullptr;
void*(__cdecl* nextAlignedMalloc) (size_t, size_t) = nullptr;
void*(__cdecl* nextAlignedRealloc) (void*, size_t, size_t) = nullptr;

template <typename Function>
void lookUp (Function& function, const char* name)
{
    function = reinterpret_cast<Function> (reinterpret_cast<void*> (GetProcAddress (GetModuleHandleA ("msvcrt.dll"), name)));
}

void* __cdecl countingMalloc (size_t size)
{
    noteAllocation();
    return nextMalloc (size);
}

void* __cdecl countingCalloc (size_t count, size_t size)
{
    noteAllocation();
    return nextCalloc (count, size);
}

void* __cdecl countingRealloc (void* pointer, size_t size)
{
    noteAllocation();
    return nextRealloc (pointer, size);
}

void* __cdecl countingAlignedMalloc (size_t size, size_t alignment)
{
    noteAllocation();
    return nextAlignedMalloc (size, alignment);
}

void* __cdecl countingAlignedRealloc (void* pointer, size_t size, size_t alignment)
{
    noteAllocation();
    return nextAlignedRealloc (pointer, size, alignment);
}

const struct
{
    const char* name;
    void* replacement;
} hooks[] = {
    { "malloc", reinterpret_cast<void*> (countingMalloc) },
    { "calloc", reinterpret_cast<void*> (countingCalloc) },
    { "realloc", reinterpret_cast<void*> (countingRealloc) },
    { "_aligned_malloc", reinterpret_cast<void*> (countingAlignedMalloc) },
    { "_aligned_realloc", reinterpret_cast<void*> (countingAlignedRealloc) },
};

void* replacementFor (const char* name)
{
    for (const auto& hook : hooks)
        if (std::strcmp (hook.name, name) == 0)
            return hook.replacement;

    return nullptr;
}

void hookImports (HMODULE module)
{
    auto* base = reinterpret_cast<BYTE*> (module);
    const auto* headers = reinterpret_cast<const IMAGE_NT_HEADERS*> (base + reinterpret_cast<const IMAGE_DOS_HEADER*> (base)->e_lfanew);
    const auto& imports = headers->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];

    if (imports.VirtualAddress == 0)
        return;

    for (auto* library = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*> (base + imports.VirtualAddress); library->Name != 0; ++library)
    {
        if (_stricmp (reinterpret_cast<const char*> (base + library->Name), "msvcrt.dll") != 0)
            continue;

        const auto* names = reinterpret_cast<const IMAGE_THUNK_DATA*> (base + (library->OriginalFirstThunk != 0 ? library->OriginalFirstThunk : library->FirstThunk));
        auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*> (base + library->FirstThunk);

        for (; names->u1.AddressOfData != 0; ++names, ++slots)
        {
            if (IMAGE_SNAP_BY_ORDINAL (names->u1.Ordinal))
                continue;

            const auto* name = reinterpret_cast<const char*> (reinterpret_cast<const IMAGE_IMPORT_BY_NAME*> (base + names->u1.AddressOfData)->Name);

            if (auto* replacement = replacementFor (name); replacement != nullptr && slots->u1.Function != (ULONG_PTR) replacement)
            {
                DWORD protection = 0;
                VirtualProtect (&slots->u1.Function, sizeof (slots->u1.Function), PAGE_READWRITE, &protection);
                slots->u1.Function = (ULONG_PTR) replacement;
                VirtualProtect (&slots->u1.Function, sizeof (slots->u1.Function), protection, &protection);
            }
        }
    }
}

// Modules come and go between tests, so each counter looks at what is loaded now.
void hookLoadedModules()
{
    if (nextMalloc == nullptr)
    {
        lookUp (nextMalloc, "malloc");
        lookUp (nextCalloc, "calloc");
        lookUp (nextRealloc, "realloc");
        lookUp (nextAlignedMalloc, "_aligned_malloc");
        lookUp (nextAlignedRealloc, "_aligned_realloc");
    }

    wchar_t systemFolder[MAX_PATH] {};
    const auto systemFolderLength = GetSystemDirectoryW (systemFolder, MAX_PATH);

    HMODULE modules[1024];
    DWORD bytesNeeded = 0;

    if (! K32EnumProcessModules (GetCurrentProcess(), modules, sizeof (modules), &bytesNeeded))
        return;

    for (DWORD i = 0; i < bytesNeeded / sizeof (HMODULE) && i < std::size (modules); ++i)
    {
        wchar_t path[MAX_PATH] {};
        GetModuleFileNameW (modules[i], path, MAX_PATH);

        if (_wcsnicmp (path, systemFolder, systemFolderLength) != 0)
            hookImports (modules[i]);
    }
}
} // namespace

AllocationCounter::AllocationCounter()
{
    hookLoadedModules();
    startCount = allocations;

    if (openScopes++ == 0)
        countingThread = GetCurrentThreadId();
}

AllocationCounter::~AllocationCounter()
{
    --openScopes;
}

int AllocationCounter::count() const
{
    return allocations - startCount;
}
