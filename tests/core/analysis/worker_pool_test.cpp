// The worker pool's promises: a helper held back never holds up run(), each block is published once
// and on the caller, a helper's exception reaches the caller, and a helper that cannot be started
// leaves a smaller pool.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <new>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <vector>

#include "analysis/parallel_values.h"
#include "analysis/worker_pool.h"

namespace {

using Analysis::BlockWork;
using Analysis::WorkerPool;

// Waits (up to ten seconds, so that a fault fails rather than hangs) until flag is set.
bool awaitFlag(const std::atomic<bool>& flag)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!flag.load() && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
    return flag.load();
}

// Block b gives 10·b. The caller's first block waits until a helper holds a block; what a helper
// does with its block is up to the test.
struct CountingWork : BlockWork {
    CountingWork(int blocks, int slots) : scratch(static_cast<std::size_t>(slots)), result(blocks), published(blocks) {}

    const std::thread::id caller = std::this_thread::get_id();
    std::atomic<bool> helperHasBlock{false};
    std::chrono::milliseconds settle{0};  // how long the caller waits after a helper took its block
    std::atomic<bool> publishedElsewhere{false};
    std::vector<int> scratch;
    std::vector<int> result;
    std::vector<std::atomic<int>> published;

    virtual void inHelper(int block) = 0;

    void compute(int block, int slot) override
    {
        if (slot != 0) {
            helperHasBlock.store(true);
            inHelper(block);
        } else if (block == 0) {
            EXPECT_TRUE(awaitFlag(helperHasBlock)) << "no helper took a block";
            std::this_thread::sleep_for(settle);
        }
        scratch[static_cast<std::size_t>(slot)] = 10 * block;
    }

    void publish(int block, int slot) override
    {
        if (std::this_thread::get_id() != caller) publishedElsewhere.store(true);
        result[static_cast<std::size_t>(block)] = scratch[static_cast<std::size_t>(slot)];
        published[static_cast<std::size_t>(block)].fetch_add(1);
    }
};

// A helper that holds its block until released: a helper another process keeps off its core.
struct HeldWork : CountingWork {
    using CountingWork::CountingWork;
    std::atomic<bool> released{false};
    void inHelper(int) override { awaitFlag(released); }
};

TEST(WorkerPool, CallerTakesOverTheBlockOfAHelperHeldBack)
{
    constexpr int kBlocks = 6;
    std::shared_ptr<HeldWork> work;
    {
        WorkerPool pool(2);
        ASSERT_EQ(pool.threads(), 2);
        work = std::make_shared<HeldWork>(kBlocks, pool.scratchSlots());
        pool.run(work, kBlocks);  // returns with the helper still held
        for (int b = 0; b < kBlocks; ++b) {
            EXPECT_EQ(work->published[b].load(), 1) << "block " << b;
            EXPECT_EQ(work->result[b], 10 * b) << "block " << b;
        }
        EXPECT_FALSE(work->publishedElsewhere.load());
        work->released.store(true);
    }  // the pool joins its helper, which finishes its block late
    for (int b = 0; b < kBlocks; ++b) {
        EXPECT_EQ(work->published[b].load(), 1) << "block " << b << " after the late helper";
    }
}

// A helper whose scratch cannot be had. The caller gives it time to fail before it goes on: an
// exception that comes only after the caller has done the helper's block itself is not waited for.
struct FailingWork : CountingWork {
    FailingWork(int blocks, int slots) : CountingWork(blocks, slots) { settle = std::chrono::milliseconds(100); }
    void inHelper(int) override { throw std::bad_alloc(); }
};

TEST(WorkerPool, AHelpersExceptionReachesTheCallerAndThePoolGoesOn)
{
    constexpr int kBlocks = 8;
    // A fresh pool for each, since a run that the caller did nearly alone makes the next ones
    // single-threaded for a while.
    for (const bool once : {false, true}) {
        WorkerPool pool(2);
        const auto work = std::make_shared<FailingWork>(kBlocks, pool.scratchSlots());
        EXPECT_THROW(once ? pool.runOnce(work, kBlocks) : pool.run(work, kBlocks), std::bad_alloc) << once;
        // The next runs work as before.
        std::vector<double> values(1000, -1.0);
        for (int pass = 0; pass < 3; ++pass) {
            Analysis::parallelValues(pool, values.data(), 1000, 16, [](long i) { return 0.5 * static_cast<double>(i); });
            for (long i = 0; i < 1000; ++i) ASSERT_EQ(values[static_cast<std::size_t>(i)], 0.5 * static_cast<double>(i));
        }
    }
}

TEST(WorkerPool, AThreadThatCannotBeStartedLeavesASmallerPool)
{
    int started = 0;
    const WorkerPool::StartThread oneOnly = [&started](std::function<void()> loop) {
        if (started == 1) throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
        ++started;
        return std::thread(std::move(loop));
    };
    WorkerPool pool(4, oneOnly);
    EXPECT_EQ(pool.threads(), 2);
    std::vector<double> values(5000, -1.0);
    Analysis::parallelValues(pool, values.data(), 5000, 16, [](long i) { return static_cast<double>(i * i); });
    for (long i = 0; i < 5000; ++i) ASSERT_EQ(values[static_cast<std::size_t>(i)], static_cast<double>(i * i));

    const WorkerPool::StartThread none = [](std::function<void()>) -> std::thread {
        throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
    };
    WorkerPool alone(8, none);
    EXPECT_EQ(alone.threads(), 1);
    Analysis::parallelValues(alone, values.data(), 5000, 16, [](long i) { return static_cast<double>(-i); });
    EXPECT_EQ(values[4999], -4999.0);
}

// Two threads running work on one pool at once: the second runs on its own thread, both complete.
TEST(WorkerPool, TwoCallersAtOnce)
{
    WorkerPool pool(3);
    std::vector<double> first(20000);
    std::vector<double> second(20000);
    std::thread other([&] {
        for (int pass = 0; pass < 20; ++pass) {
            Analysis::parallelValues(pool, second.data(), 20000, 16, [](long i) { return static_cast<double>(i) + 1; });
        }
    });
    for (int pass = 0; pass < 20; ++pass) {
        Analysis::parallelValues(pool, first.data(), 20000, 16, [](long i) { return static_cast<double>(i) - 1; });
    }
    other.join();
    for (long i = 0; i < 20000; ++i) {
        ASSERT_EQ(first[static_cast<std::size_t>(i)], static_cast<double>(i) - 1);
        ASSERT_EQ(second[static_cast<std::size_t>(i)], static_cast<double>(i) + 1);
    }
}

}  // namespace
