// The test program's own operator new and delete, on malloc and free, so that a test can make the
// allocations of helper threads fail.
#include "support/allocation_fixture.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<std::size_t> failFrom{0};  // 0: no allocation fails
std::atomic<std::thread::id> exempt{};
std::atomic<int> failed{0};

bool shouldFail(std::size_t size)
{
    const std::size_t from = failFrom.load(std::memory_order_acquire);
    if (from == 0 || size < from || std::this_thread::get_id() == exempt.load()) return false;
    failed.fetch_add(1);
    return true;
}

}  // namespace

namespace fixtures {

FailingHelperAllocations::FailingHelperAllocations(std::size_t bytes)
{
    exempt.store(std::this_thread::get_id());
    failFrom.store(bytes, std::memory_order_release);
}

FailingHelperAllocations::~FailingHelperAllocations()
{
    failFrom.store(0, std::memory_order_release);
}

int FailingHelperAllocations::failures()
{
    return failed.load();
}

}  // namespace fixtures

void* operator new(std::size_t size)
{
    if (shouldFail(size)) throw std::bad_alloc();
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept
{
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

// The form that std::stable_sort's buffer takes, on malloc too, so that every new meets its delete.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    if (shouldFail(size)) return nullptr;
    return std::malloc(size == 0 ? 1 : size);
}

void operator delete(void* p, const std::nothrow_t&) noexcept
{
    std::free(p);
}
