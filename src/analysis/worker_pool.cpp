#include "analysis/worker_pool.h"

#include <sched.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <exception>

namespace Analysis {

namespace {

// A block's state; a block that helper slot s has computed and handed over is kHeld + s.
constexpr int kOpen = 0;
constexpr int kTaken = 1;  // the caller computes it
constexpr int kDone = 2;
constexpr int kHeld = 3;

// A slot that holds no handed-over block.
constexpr int kFree = -1;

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

// How long a helper that has finished looks out for the next run before it sleeps: long enough for
// the runs of one command, which follow one another within microseconds, far too short to matter to
// another process.
constexpr auto kLookout = std::chrono::microseconds(50);

// Runs after a contended one that stay on the caller alone: a few at first, twice as many after
// each contended run that follows, up to 16, so that a passing load costs little and a lasting
// one is tried again now and then.
constexpr int kFirstAloneRuns = 2;
constexpr int kMostAloneRuns = 16;

void pause()
{
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}

// Waits until done() holds: a short spin, then turns given away, then short sleeps, so that a
// thread that waits long leaves its core to others. Polled rather than woken (std::atomic's wait
// can miss a notify in this standard library), so that a wait always ends.
template <class Done>
void awaitUntil(Done done)
{
    for (int round = 0; !done(); ++round) {
        if (round < 256) {
            pause();
        } else if (round < 320) {
            std::this_thread::yield();
        } else {
            std::this_thread::sleep_for(std::chrono::microseconds(20));
        }
    }
}

}  // namespace

struct WorkerPool::Job {
    Job(std::shared_ptr<BlockWork> w, int n, bool o, int slots)
        : work(std::move(w)), blocks(n), once(o), slotCount(slots), state(new std::atomic<int>[n]),
          holds(new std::atomic<int>[slots])
    {
        for (int b = 0; b < n; ++b) state[b].store(kOpen, std::memory_order_relaxed);
        for (int s = 0; s < slots; ++s) holds[s].store(kFree, std::memory_order_relaxed);
    }
    std::shared_ptr<BlockWork> work;
    const int blocks;
    const bool once;
    const int slotCount;
    std::atomic<int> next{0};
    std::unique_ptr<std::atomic<int>[]> state;
    std::unique_ptr<std::atomic<int>[]> holds;  // per slot: the block it holds, or kFree
    const bool perBlock = work->scratchPerBlock();
    int published = 0;  // blocks before this one are published; the caller's
    std::mutex errorMutex;
    std::exception_ptr error;  // the first exception of a helper, under errorMutex

    int take() { return next.fetch_add(1, std::memory_order_relaxed); }

    bool computeInHelper(int block, int slot)
    {
        try {
            work->compute(block, slot);
            return true;
        } catch (...) {
            std::lock_guard lock(errorMutex);
            if (!error) error = std::current_exception();
            return false;
        }
    }

    void finishBlock(int block)
    {
        state[block].store(kDone, std::memory_order_release);
    }

    // A helper's share of a run(): compute into one of its two slots (or the block's own scratch),
    // hand the block over, and go on while the caller publishes.
    void helperBlocks(int first)
    {
        const int mine[2] = {first, first + 1};
        for (;;) {
            const int slot = perBlock ? first : freeSlot(mine);
            const int b = take();
            if (b >= blocks) return;
            if (!computeInHelper(b, slot)) {
                int expected = kOpen;
                state[b].compare_exchange_strong(expected, kDone, std::memory_order_acq_rel);
                continue;
            }
            if (!perBlock) holds[slot].store(b, std::memory_order_relaxed);
            int expected = kOpen;
            if (!state[b].compare_exchange_strong(expected, kHeld + slot, std::memory_order_acq_rel) && !perBlock) {
                holds[slot].store(kFree, std::memory_order_relaxed);  // the caller computed it meanwhile
            }
        }
    }

    int freeSlot(const int (&mine)[2])
    {
        int slot = -1;
        awaitUntil([&] {
            for (int s : mine) {
                if (holds[s].load(std::memory_order_acquire) == kFree) slot = s;
            }
            return slot >= 0;
        });
        return slot;
    }

    // A helper's share of a runOnce().
    void onceBlocks(int slot)
    {
        for (int b; (b = take()) < blocks;) {
            computeInHelper(b, slot);
            finishBlock(b);
        }
    }

    void publish(int block, int slot)
    {
        work->publish(block, slot);
        finishBlock(block);
        if (slot > 0 && !perBlock) holds[slot].store(kFree, std::memory_order_release);
    }

    // Publishes what the helpers have handed over: the blocks in order as far as they are through,
    // and whatever a helper's slot holds, so that the helper can go on.
    void drain()
    {
        for (int s; published < blocks && (s = state[published].load(std::memory_order_acquire)) != kOpen &&
                    s != kTaken;
             ++published) {
            if (s >= kHeld) publish(published, s - kHeld);
        }
        if (perBlock) return;
        for (int s = 1; s < slotCount; ++s) {
            const int b = holds[s].load(std::memory_order_acquire);
            if (b != kFree && state[b].load(std::memory_order_acquire) == kHeld + s) publish(b, s);
        }
    }

    // The caller's share of a run(); returns the blocks it computed.
    int callerBlocks()
    {
        using Clock = std::chrono::steady_clock;
        const auto begin = Clock::now();
        int own = 0;
        for (int b; (b = take()) < blocks; ++own) {
            state[b].store(kTaken, std::memory_order_relaxed);
            work->compute(b, 0);
            publish(b, 0);
            drain();
        }
        // A block still in a helper's hands is most likely almost done; give it about two blocks'
        // time, then compute it here rather than wait for a helper that may have lost its core.
        const auto blockTime = own > 0 ? (Clock::now() - begin) / own : Clock::duration(std::chrono::microseconds(50));
        const auto patience = Clock::now() + 2 * blockTime;
        int computed = own;
        for (int b = 0; b < blocks; ++b) {
            for (int s; (s = state[b].load(std::memory_order_acquire)) != kDone;) {
                int expected = kOpen;
                if (s >= kHeld) {
                    publish(b, s - kHeld);
                } else if (s == kOpen && Clock::now() >= patience &&
                           state[b].compare_exchange_strong(expected, kTaken, std::memory_order_acq_rel)) {
                    work->compute(b, 0);
                    publish(b, 0);
                    ++computed;
                } else {
                    drain();
                    pause();
                }
            }
        }
        return computed;
    }

    // The caller's share of a runOnce(); returns the blocks it computed.
    int callerOnce()
    {
        int own = 0;
        for (int b; (b = take()) < blocks; ++own) {
            work->compute(b, 0);
            finishBlock(b);
        }
        // Sleeps rather than spins for a helper that is late, so that it can have this core.
        for (int b = 0; b < blocks; ++b) {
            awaitUntil([&] { return state[b].load(std::memory_order_acquire) == kDone; });
        }
        return own;
    }

    // After an exception on the caller: no helper takes another block, none waits for a slot.
    void abandon()
    {
        next.store(blocks, std::memory_order_relaxed);
        for (int s = 1; s < slotCount; ++s) holds[s].store(kFree, std::memory_order_release);
    }

    void rethrow()
    {
        std::exception_ptr failure;
        {
            std::lock_guard lock(errorMutex);
            failure = error;
        }
        if (failure) std::rethrow_exception(failure);
    }
};

WorkerPool::WorkerPool(int threads, const StartThread& startThread) : threads_(1)
{
    const int wanted = std::max(1, threads);
    helpers_.reserve(static_cast<std::size_t>(wanted - 1));
    for (int helper = 1; helper < wanted; ++helper) {
        auto loop = [this, helper] { helperLoop(helper); };
        try {
            helpers_.push_back(startThread ? startThread(loop) : std::thread(loop));
        } catch (const std::exception&) {
            break;  // the system has no more threads to give: work with those there are
        }
        ++threads_;
    }
}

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
    return std::clamp(available, 1, kMaxThreads);
}

WorkerPool& WorkerPool::shared()
{
    static WorkerPool pool(defaultThreads());
    return pool;
}

void WorkerPool::helperLoop(int helper)
{
    std::uint64_t seen = 0;
    for (;;) {
        std::shared_ptr<Job> job;
        const auto until = std::chrono::steady_clock::now() + kLookout;
        while (started_.load(std::memory_order_relaxed) == seen && std::chrono::steady_clock::now() < until) {
            pause();
        }
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return stopping_ || generation_ != seen; });
            if (stopping_) return;
            seen = generation_;
            job = current_;
        }
        if (!job) continue;
        const int first = 2 * helper - 1;
        if (job->once) {
            job->onceBlocks(first);
        } else {
            job->helperBlocks(first);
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
    if (!shared || ownBlocks <= 0) return;
    // A shared run (longer than a fraction of a millisecond) that took nine tenths of what the
    // caller alone would have taken at the processor time it spent per block, or that left the
    // caller with nine blocks in ten: the helpers only compete with other work for the cores.
    // A caller kept off its core by another thread counts only its own processor time, so a run
    // beside a busy thread stays shared as long as the helpers still gain.
    const std::int64_t alone = cpuNanos / ownBlocks * blocks;
    const bool slow = wallNanos > 200000 && wallNanos * 10 > alone * 9;
    const bool unhelped = wallNanos > 500000 && ownBlocks * 10 >= blocks * 9;
    if (slow || unhelped) {
        alone_ = aloneNext_;
        aloneNext_ = std::min(2 * aloneNext_, kMostAloneRuns);
    } else {
        aloneNext_ = kFirstAloneRuns;
    }
}

std::shared_ptr<WorkerPool::Job> WorkerPool::start(const std::shared_ptr<BlockWork>& work, int blocks, bool once,
                                                   bool shared)
{
    auto job = std::make_shared<Job>(work, blocks, once, scratchSlots());
    if (shared) {
        {
            std::lock_guard lock(mutex_);
            current_ = job;
            ++generation_;
            started_.store(generation_, std::memory_order_relaxed);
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
    execute(work, blocks, false);
}

void WorkerPool::runOnce(const std::shared_ptr<BlockWork>& work, int blocks)
{
    execute(work, blocks, true);
}

void WorkerPool::execute(const std::shared_ptr<BlockWork>& work, int blocks, bool once)
{
    if (blocks <= 0) return;
    std::unique_lock caller(caller_, std::try_to_lock);
    const bool shared = caller.owns_lock() && shareNext(blocks);
    const Clocks before = Clocks::now();
    const auto job = start(work, blocks, once, shared);
    int computed = 0;
    try {
        computed = once ? job->callerOnce() : job->callerBlocks();
    } catch (...) {
        job->abandon();
        finish(job, shared);
        throw;
    }
    finish(job, shared);
    const Clocks after = Clocks::now();
    judge(after.wall - before.wall, after.cpu - before.cpu, computed, blocks, shared);
    job->rethrow();
}

}  // namespace Analysis
