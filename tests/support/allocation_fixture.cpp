// The test program's own operator new and delete, on malloc and free, so that a test can make
// allocations fail, on every thread or on helper threads only.
#include "support/allocation_fixture.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<std::size_t> failFrom{0};  // 0: no allocation fails
std::atomic<std::thread::id> exempt{};  // whose allocations never fail; the default id is no thread's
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

FailingAllocations::FailingAllocations(std::size_t bytes, Threads threads)
{
    exempt.store(threads == Threads::helpers ? std::this_thread::get_id() : std::thread::id{});
    failFrom.store(bytes, std::memory_order_release);
}

FailingAllocations::~FailingAllocations()
{
    failFrom.store(0, std::memory_order_release);
}

int FailingAllocations::failures()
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
