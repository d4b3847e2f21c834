#include "analysis/worker_pool.h"

#include <sched.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <chrono>

namespace Analysis {

namespace {

enum BlockState : int { open = 0, publishing = 1, done = 2 };

std::int64_t nanos(const timespec& t)
{
    return static_cast<std::int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// Wall time and the calling thread's processor time.
struct Clocks {
    std::int64_t wall;
    std::int64_t cpu;
    static Clocks now()
    {
        timespec w{};
        timespec c{};
        clock_gettime(CLOCK_MONOTONIC, &w);
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &c);
        return {nanos(w), nanos(c)};
    }
};

// Runs after a contended one that stay on the caller alone.
constexpr int kAloneRuns = 16;

void pause()
{
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}

}  // namespace

struct WorkerPool::Job {
    Job(std::shared_ptr<BlockWork> w, int n, bool o)
        : work(std::move(w)), blocks(n), once(o), state(new std::atomic<int>[n])
    {
        for (int b = 0; b < n; ++b) state[b].store(open, std::memory_order_relaxed);
    }
    std::shared_ptr<BlockWork> work;
    int blocks;
    bool once;
    std::atomic<int> next{0};
    std::unique_ptr<std::atomic<int>[]> state;
};

WorkerPool::WorkerPool(int threads) : threads_(std::max(1, threads)) {}

WorkerPool::~WorkerPool()
{
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& helper : helpers_) helper.join();
}

int WorkerPool::defaultThreads()
{
    cpu_set_t cpus;
    CPU_ZERO(&cpus);
    const int available = sched_getaffinity(0, sizeof cpus, &cpus) == 0 ? CPU_COUNT(&cpus) : 1;
    return std::clamp(available, 1, 8);
}

void WorkerPool::startHelpers()
{
    for (int slot = 1; slot < threads_; ++slot) {
        helpers_.emplace_back([this, slot] { helperLoop(slot); });
    }
}

void WorkerPool::take(Job& job, int block, int slot)
{
    job.work->compute(block, slot);
    if (job.once) {
        job.state[block].store(done, std::memory_order_release);
        job.state[block].notify_all();
        return;
    }
    int expected = open;
    if (job.state[block].compare_exchange_strong(expected, publishing, std::memory_order_acq_rel)) {
        job.work->publish(block, slot);
        job.state[block].store(done, std::memory_order_release);
    }
}

void WorkerPool::helperLoop(int slot)
{
    std::uint64_t seen = 0;
    for (;;) {
        std::shared_ptr<Job> job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return stopping_ || generation_ != seen; });
            if (stopping_) return;
            seen = generation_;
            job = current_;
        }
        if (!job) continue;
        for (int b; (b = job->next.fetch_add(1, std::memory_order_relaxed)) < job->blocks;) {
            take(*job, b, slot);
        }
    }
}

bool WorkerPool::shareNext(int blocks)
{
    if (threads_ <= 1 || blocks <= 1) return false;
    if (alone_ > 0) {
        --alone_;
        return false;
    }
    return true;
}

void WorkerPool::judge(std::int64_t wallNanos, std::int64_t cpuNanos, int ownBlocks, int blocks, bool shared)
{
    if (!shared) return;
    // Kept off its core for a quarter of a shared run (and more than a fraction of a millisecond),
    // or left with nine blocks in ten of a run long enough to share: the helpers only compete
    // with other work for the cores.
    const bool waited = wallNanos - cpuNanos > std::max<std::int64_t>(200000, wallNanos / 4);
    const bool unhelped = wallNanos > 500000 && ownBlocks * 10 >= blocks * 9;
    if (waited || unhelped) {
        alone_ = kAloneRuns;
    }
}

std::shared_ptr<WorkerPool::Job> WorkerPool::start(const std::shared_ptr<BlockWork>& work, int blocks, bool once,
                                                   bool shared)
{
    auto job = std::make_shared<Job>(work, blocks, once);
    if (shared) {
        {
            std::lock_guard lock(mutex_);
            if (helpers_.empty()) startHelpers();
            current_ = job;
            ++generation_;
        }
        wake_.notify_all();
    }
    return job;
}

void WorkerPool::finish(const std::shared_ptr<Job>& job, bool shared)
{
    if (!shared) return;
    std::lock_guard lock(mutex_);
    if (current_ == job) current_.reset();
}

void WorkerPool::run(const std::shared_ptr<BlockWork>& work, int blocks)
{
    if (blocks <= 0) return;
    const bool shared = shareNext(blocks);
    const Clocks before = Clocks::now();
    const auto job = start(work, blocks, false, shared);
    using Clock = std::chrono::steady_clock;
    const auto begin = Clock::now();
    int own = 0;
    for (int b; (b = job->next.fetch_add(1, std::memory_order_relaxed)) < blocks; ++own) {
        take(*job, b, 0);
    }
    // A block still in a helper's hands is most likely almost done; give it about two blocks'
    // time, then compute it here rather than wait for a helper that may have lost its core.
    const auto perBlock = own > 0 ? (Clock::now() - begin) / own : Clock::duration(std::chrono::microseconds(50));
    const auto patience = Clock::now() + 2 * perBlock;
    int taken = own;
    for (int b = 0; b < blocks; ++b) {
        for (int s; (s = job->state[b].load(std::memory_order_acquire)) != done;) {
            if (s == open && Clock::now() >= patience) {
                take(*job, b, 0);
                ++taken;
            } else {
                pause();
            }
        }
    }
    finish(job, shared);
    const Clocks after = Clocks::now();
    judge(after.wall - before.wall, after.cpu - before.cpu, taken, blocks, shared);
}

void WorkerPool::runOnce(const std::shared_ptr<BlockWork>& work, int blocks)
{
    if (blocks <= 0) return;
    const bool shared = shareNext(blocks);
    const Clocks before = Clocks::now();
    const auto job = start(work, blocks, true, shared);
    int own = 0;
    for (int b; (b = job->next.fetch_add(1, std::memory_order_relaxed)) < blocks; ++own) {
        take(*job, b, 0);
    }
    // Sleeps rather than spins for a helper that is late, so that it can have this core.
    for (int b = 0; b < blocks; ++b) {
        for (int spin = 0; job->state[b].load(std::memory_order_acquire) != done; ++spin) {
            if (spin < 256) {
                pause();
            } else {
                job->state[b].wait(open, std::memory_order_acquire);
            }
        }
    }
    finish(job, shared);
    const Clocks after = Clocks::now();
    judge(after.wall - before.wall, after.cpu - before.cpu, own, blocks, shared);
}

}  // namespace Analysis
