#pragma once

#include <cstddef>
#include <thread>

namespace fixtures {

// While one is alive, every allocation (operator new) of at least `bytes` fails with std::bad_alloc:
// on every thread, or on the threads other than the one that made it. A test program that uses it
// links allocation_fixture.cpp, its own operator new.
class FailingAllocations {
public:
    enum class Threads { all, helpers };

    explicit FailingAllocations(std::size_t bytes, Threads threads = Threads::all);
    ~FailingAllocations();
    FailingAllocations(const FailingAllocations&) = delete;
    FailingAllocations& operator=(const FailingAllocations&) = delete;

    // How many allocations failed so far.
    static int failures();
};

// The scratch of a helper thread that cannot be had.
class FailingHelperAllocations : public FailingAllocations {
public:
    explicit FailingHelperAllocations(std::size_t bytes) : FailingAllocations(bytes, Threads::helpers) {}
};

}  // namespace fixtures
