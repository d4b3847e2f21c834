#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace Analysis {

// Work cut into blocks that may each be computed more than once but are published once. compute
// writes only into the scratch of its slot and reads only what the work owns (or holds shared), so
// that a helper that wakes up late can finish a block nobody needs any more without harm; publish
// copies a slot's scratch into the result and runs exactly once per block, on the caller's thread,
// before run() returns.
class BlockWork {
public:
    virtual ~BlockWork() = default;
    virtual void compute(int block, int slot) = 0;
    virtual void publish(int block, int slot) = 0;
    // True for a work that keeps a scratch for each block, one for the caller and one for a helper
    // (slot 0 and any other): its helpers never wait for the caller to publish, not even when the
    // caller is kept off its core. The others have slots that the caller frees as it publishes.
    virtual bool scratchPerBlock() const { return false; }
};

// The caller plus a few helper threads that sleep (no spinning) between runs. The caller never
// waits for a helper that another process keeps off its core: a helper only computes into its own
// scratch and hands the block over, the caller publishes it, and when the caller runs out of
// blocks to take it computes the blocks still in a helper's hands itself, so that a run costs at
// most about what the caller alone would take. When the cores are taken by other work, a helper
// only takes turns with the caller: a run in which the caller was kept off its core for a good
// part of the time, or did nearly all blocks itself, makes the next runs single-threaded for a
// while. An exception thrown by compute in a helper comes out of run() (or runOnce()) on the
// caller, after the blocks are through; the pool stays usable.
class WorkerPool {
public:
    // Past 8 threads N = 1001 gains little, while every extra thread is one more that competes
    // with other work for the cores.
    static constexpr int kMaxThreads = 8;

    // Starts a thread that runs the given loop; may throw (as std::thread does when the system
    // has no thread to give).
    using StartThread = std::function<std::thread(std::function<void()>)>;

    // threads counts the caller; 1 runs everything on the caller. A helper that cannot be started
    // leaves a pool with fewer threads.
    explicit WorkerPool(int threads, const StartThread& startThread = {});
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    int threads() const { return threads_; }
    // Scratch slots a work needs: 0 is the caller's, each helper has two, so that it can compute
    // its next block while the caller has not yet published the one before.
    int scratchSlots() const { return 2 * threads_ - 1; }
    // Runs on the caller alone when another thread is running work on this pool at the same time.
    void run(const std::shared_ptr<BlockWork>& work, int blocks);
    // Each block computed exactly once, straight into the result (publish is not called): the
    // caller waits for the blocks in a helper's hands. For long work, where a late helper costs
    // little next to the copies that run() makes.
    void runOnce(const std::shared_ptr<BlockWork>& work, int blocks);

    // The cores this process may run on, at most kMaxThreads.
    static int defaultThreads();
    // The pool of defaultThreads() that every parallel loop of the program shares, started on
    // first use.
    static WorkerPool& shared();

private:
    struct Job;
    std::shared_ptr<Job> start(const std::shared_ptr<BlockWork>& work, int blocks, bool once, bool shared);
    void finish(const std::shared_ptr<Job>& job, bool shared);
    void execute(const std::shared_ptr<BlockWork>& work, int blocks, bool once);
    bool shareNext(int blocks);
    void judge(std::int64_t wallNanos, std::int64_t cpuNanos, int ownBlocks, int blocks, bool shared);
    void helperLoop(int helper);

    int threads_;
    std::vector<std::thread> helpers_;
    std::mutex caller_;  // held by the thread whose run may share the helpers
    std::mutex mutex_;
    std::condition_variable wake_;
    std::shared_ptr<Job> current_;  // under mutex_
    std::uint64_t generation_ = 0;  // under mutex_
    std::atomic<std::uint64_t> started_{0};  // generation_, for a helper that looks without the lock
    bool stopping_ = false;         // under mutex_
    int alone_ = 0;                 // runs left to do on the caller alone; under caller_
    int aloneNext_ = 2;             // runs alone after the next contended one; under caller_
};

}  // namespace Analysis
