#pragma once

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace Analysis {

// Work cut into blocks that may each be computed more than once but are published once. compute
// writes only into the scratch of its slot and reads only what the work owns (or holds shared), so
// that a helper that wakes up late can finish a block nobody needs any more without harm; publish
// copies a slot's scratch into the result and runs exactly once per block, before run() returns.
class BlockWork {
public:
    virtual ~BlockWork() = default;
    virtual void compute(int block, int slot) = 0;
    virtual void publish(int block, int slot) = 0;
};

// The caller plus a few helper threads that sleep (no spinning) between runs. The caller never
// waits for a helper that another process keeps off its core: when it runs out of blocks to take,
// it computes the blocks still in a helper's hands itself, so that a run costs at most about what
// the caller alone would take. When the cores are taken by other work, a helper only takes turns
// with the caller: a run in which the caller was kept off its core for a good part of the time,
// or did nearly all blocks itself, makes the next runs single-threaded for a while.
class WorkerPool {
public:
    // threads counts the caller; 1 runs everything on the caller.
    explicit WorkerPool(int threads);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    int threads() const { return threads_; }
    // Slots are 0 (the caller) to threads() - 1.
    void run(const std::shared_ptr<BlockWork>& work, int blocks);
    // Each block computed exactly once, straight into the result (publish is not called): the
    // caller waits for the blocks in a helper's hands. For long work, where a late helper costs
    // little next to the copies that run() makes.
    void runOnce(const std::shared_ptr<BlockWork>& work, int blocks);

    // The cores this process may run on, at most 8: more gain little at N = 1001.
    static int defaultThreads();

private:
    struct Job;
    static void take(Job& job, int block, int slot);
    std::shared_ptr<Job> start(const std::shared_ptr<BlockWork>& work, int blocks, bool once, bool shared);
    void finish(const std::shared_ptr<Job>& job, bool shared);
    // Whether to share the next run, and what the run that ends told about the cores.
    bool shareNext(int blocks);
    void judge(std::int64_t wallNanos, std::int64_t cpuNanos, int ownBlocks, int blocks, bool shared);
    void startHelpers();
    void helperLoop(int slot);

    int threads_;
    std::vector<std::thread> helpers_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::shared_ptr<Job> current_;  // under mutex_
    std::uint64_t generation_ = 0;  // under mutex_
    bool stopping_ = false;         // under mutex_
    int alone_ = 0;                 // runs left to do on the caller alone
};

}  // namespace Analysis
