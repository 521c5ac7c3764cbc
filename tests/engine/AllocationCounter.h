#pragma once

// Counts the heap allocations (malloc and everything built on it, operator new included) that the
// calling thread makes while a scope is open. The test program that links AllocationCounter.cpp
// has the allocation functions replaced by counting ones.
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
