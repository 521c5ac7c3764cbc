#pragma once

// Counts the heap allocations (malloc and everything built on it, operator new included) that the
// calling thread makes while a scope is open. The test program that links AllocationCounter.cpp
// has the allocation functions replaced by counting ones; a Windows test program links
// tests/host/AllocationCounter_windows.cpp, which redirects the imports of the loaded modules.
class AllocationCounter
{
public:
    AllocationCounter();
    ~AllocationCounter();

    int count() const;

    AllocationCounter (const AllocationCounter&) = delete;
    AllocationCounter& operator= (const AllocationCounter&) = delete;

private:
    int startCount;
};
