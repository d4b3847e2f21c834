#pragma once

#include <cstddef>
#include <thread>

namespace fixtures {

// While one is alive, every allocation (operator new) of at least `bytes` on a thread other than
// the one that made it fails with std::bad_alloc: the scratch of a helper thread that cannot be had.
class FailingHelperAllocations {
public:
    explicit FailingHelperAllocations(std::size_t bytes);
    ~FailingHelperAllocations();
    FailingHelperAllocations(const FailingHelperAllocations&) = delete;
    FailingHelperAllocations& operator=(const FailingHelperAllocations&) = delete;

    // How many allocations failed so far.
    static int failures();
};

}  // namespace fixtures
