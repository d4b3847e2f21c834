#include "analysis/sample_cache.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "analysis/sampling_math.h"

namespace Analysis {

namespace {

// Terms per block of new columns.
constexpr int kBlockTerms = 16;

// New columns, each block computed from copies of its terms into a slot's scratch, then copied
// into the cache's columns.
struct ColumnWork : BlockWork {
    ColumnWork(std::vector<std::array<double, 3>> added, int samples, double fs, double* target, int threads)
        : terms(std::move(added)), n(samples), samplingFrequency(fs), columns(target),
          scratch(threads, std::vector<double>(static_cast<std::size_t>(kBlockTerms) * samples))
    {
    }
    std::vector<std::array<double, 3>> terms;
    int n;
    double samplingFrequency;
    double* columns;  // written only by publish
    std::vector<std::vector<double>> scratch;

    int count(int block) const { return std::min<int>(kBlockTerms, static_cast<int>(terms.size()) - block * kBlockTerms); }

    void compute(int block, int slot) override
    {
        double* out = scratch[slot].data();
        for (int j = 0; j < count(block); ++j) {
            const auto& [code, magnitude, period] = terms[static_cast<std::size_t>(block) * kBlockTerms + j];
            for (int s = 0; s < n; ++s) {
                out[static_cast<std::size_t>(j) * n + s] =
                    SamplingMath::termValue(code, magnitude, period, samplingFrequency, s);
            }
        }
    }

    void publish(int block, int slot) override
    {
        std::copy_n(scratch[slot].data(), static_cast<std::size_t>(count(block)) * n,
                    columns + static_cast<std::size_t>(block) * kBlockTerms * n);
    }
};

bool sameBits(const std::array<double, 3>& a, const std::array<double, 3>& b)
{
    return std::memcmp(a.data(), b.data(), sizeof a) == 0;
}

}  // namespace

void SampleCache::clear()
{
    n_ = -1;
    terms_.clear();
    sums_.fill(0.0);
}

int SampleCache::keptPrefix(const TermArray& inputArray, int inputTerm) const
{
    const int limit = std::min(inputTerm, cachedTerms());
    int t = 0;
    while (t < limit && sameBits(terms_[t], {inputArray[kFunctionCodeRow][t], inputArray[kMagnitudeRow][t],
                                             inputArray[kPeriodRow][t]})) {
        ++t;
    }
    return t;
}

void SampleCache::resum(int terms)
{
    sums_.fill(0.0);
    for (int t = 0; t < terms; ++t) {
        const double* column = &columns_[static_cast<std::size_t>(t) * n_];
        for (int s = 0; s < n_; ++s) {
            sums_[s] = column[s] + sums_[s];
        }
    }
}

void SampleCache::addColumns(const std::vector<Term>& added, WorkerPool& pool)
{
    const std::size_t first = terms_.size();
    const std::size_t needed = (first + added.size()) * static_cast<std::size_t>(n_);
    if (columns_.size() < needed) columns_.resize(needed);
    const int blocks = static_cast<int>((added.size() + kBlockTerms - 1) / kBlockTerms);
    pool.run(std::make_shared<ColumnWork>(added, n_, fs_, &columns_[first * n_], pool.threads()), blocks);
    terms_.insert(terms_.end(), added.begin(), added.end());
    for (std::size_t t = first; t < terms_.size(); ++t) {
        const double* column = &columns_[t * n_];
        for (int s = 0; s < n_; ++s) {
            sums_[s] = column[s] + sums_[s];
        }
    }
}

std::optional<Sequence> SampleCache::sampleInput(const TermArray& inputArray, std::int16_t inputTerm,
                                                 std::int16_t noOfSample, double samplingFrequency, WorkerPool& pool)
{
    if (inputTerm < 0 || inputTerm > kCapacity || noOfSample <= 0 || noOfSample > kCapacity) {
        return SamplingMath::sampleInput(inputArray, inputTerm, noOfSample, samplingFrequency);
    }
    if (n_ != noOfSample || std::memcmp(&fs_, &samplingFrequency, sizeof fs_) != 0) {
        clear();
        n_ = noOfSample;
        fs_ = samplingFrequency;
    }
    const int kept = keptPrefix(inputArray, inputTerm);
    if (kept < cachedTerms()) {
        terms_.resize(kept);
        resum(kept);
    }
    if (kept < inputTerm) {
        std::vector<Term> added;
        for (int t = kept; t < inputTerm; ++t) {
            added.push_back({inputArray[kFunctionCodeRow][t], inputArray[kMagnitudeRow][t], inputArray[kPeriodRow][t]});
        }
        addColumns(added, pool);
    }
    Sequence x{};
    std::copy_n(sums_.begin(), n_, x.begin());
    return x;
}

}  // namespace Analysis
