#include "engine/AllocationCounter.h"

#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <new>

// glibc's own entry points, which the replacements below forward to.
extern "C"
{
void* __libc_malloc (size_t);
void* __libc_calloc (size_t, size_t);
void* __libc_realloc (void*, size_t);
void* __libc_memalign (size_t, size_t);
void* __libc_valloc (size_t);
void* __libc_pvalloc (size_t);
}

namespace
{
// Plain thread-local integers need no allocation of their own to be reached.
thread_local int openScopes = 0;
thread_local int allocations = 0;

void noteAllocation() noexcept
{
    if (openScopes > 0)
        ++allocations;
}
} // namespace

AllocationCounter::AllocationCounter() : startCount (allocations)
{
    ++openScopes;
}

AllocationCounter::~AllocationCounter()
{
    --openScopes;
}

int AllocationCounter::count() const
{
    return allocations - startCount;
}

// operator new, std::vector, juce::HeapBlock and the rest all end up in these.
extern "C"
{
void* malloc (size_t size)
{
    noteAllocation();
    return __libc_malloc (size);
}

void* calloc (size_t count, size_t size)
{
    noteAllocation();
    return __libc_calloc (count, size);
}

void* realloc (void* pointer, size_t size)
{
    noteAllocation();
    return __libc_realloc (pointer, size);
}

void* reallocarray (void* pointer, size_t count, size_t size)
{
    if (size != 0 && count > (size_t) -1 / size)
    {
        errno = ENOMEM;
        return nullptr;
    }

    return realloc (pointer, count * size);
}

void* memalign (size_t alignment, size_t size)
{
    noteAllocation();
    return __libc_memalign (alignment, size);
}

void* aligned_alloc (size_t alignment, size_t size)
{
    return memalign (alignment, size);
}

int posix_memalign (void** result, size_t alignment, size_t size)
{
    if (alignment % sizeof (void*) != 0 || (alignment & (alignment - 1)) != 0)
        return EINVAL;

    auto* pointer = memalign (alignment, size);

    if (pointer == nullptr)
        return ENOMEM;

    *result = pointer;
    return 0;
}

void* valloc (size_t size)
{
    noteAllocation();
    return __libc_valloc (size);
}

void* pvalloc (size_t size)
{
    noteAllocation();
    return __libc_pvalloc (size);
}
}

// The C++ runtime's operator new goes through malloc, but a module may bring a runtime of its own
// whose new does not; counted here as well, without passing through malloc a second time.
void* operator new (size_t size)
{
    noteAllocation();

    if (auto* pointer = __libc_malloc (size == 0 ? 1 : size))
        return pointer;

    throw std::bad_alloc();
}

void* operator new[] (size_t size)
{
    return operator new (size);
}

void operator delete (void* pointer) noexcept
{
    free (pointer);
}

void operator delete[] (void* pointer) noexcept
{
    free (pointer);
}

void operator delete (void* pointer, size_t) noexcept
{
    free (pointer);
}

void operator delete[] (void* pointer, size_t) noexcept
{
    free (pointer);
}
