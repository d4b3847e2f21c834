#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "analysis/dft_math.h"
#include "analysis/kept_transforms.h"
#include "analysis/sample_cache.h"
#include "analysis/transform_cache.h"
#include "analysis/worker_pool.h"
#include "core/vocabulary.h"
#include "signal/terms.h"

namespace Analysis {

// What repeated analyses share: the columns of the sampler, the factors of the transform and the
// threads that compute them. Every answer has the bits of the plain functions; the cache checks
// its keys (the terms, fs and N) on every call instead of relying on being told of changes. An
// exception (a helper's scratch that could not be had) comes out of the call and leaves the cache
// empty. One caller at a time.
class AnalysisCache {
public:
    // On the program's shared pool, or on a pool of its own with the given threads.
    AnalysisCache() : pool_(&WorkerPool::shared()) {}
    explicit AnalysisCache(int threads) { setThreads(threads); }

    std::optional<Sequence> sampleInput(Terms::TermSpan terms, std::int16_t noOfSample, double samplingFrequency);
    // Given sums, the transform's sums of every k < N go there too.
    std::optional<Sequence> calculateDFT(const Sequence& x, std::int16_t noOfSample, DFTMath::Sums* sums = nullptr);

    int threads() const { return pool_->threads(); }
    // A pool of its own with these threads; what is kept stays.
    void setThreads(int threads)
    {
        own_ = std::make_unique<WorkerPool>(threads);
        pool_ = own_.get();
    }
    // Off: every call goes to the plain functions, as if there were no cache.
    void setCaching(bool on);
    bool caching() const { return caching_; }
    // Forgets what is kept.
    void clear();
    // Forgets the kept transforms only, as if other samples had come in between (for benchmarks
    // of a first command).
    void forgetKeptTransforms() { kept_.clear(); }

private:
    std::unique_ptr<WorkerPool> own_;
    WorkerPool* pool_ = nullptr;
    SampleCache samples_;
    TransformCache transform_;
    KeptTransforms kept_;
    bool caching_ = true;
};

}  // namespace Analysis
