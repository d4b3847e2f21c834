/*
 * Samples a sum of terms by reusing per-term columns from earlier calls. A call to sampleInput
 * keeps the leading terms that still match, extends their columns if N grew, then appends columns
 * for the terms that follow. The pool computes blocks of terms into scratch and publishes them to
 * columns_, and the calling thread adds them to sums_. The terms, columns, length and sums
 * describe one state, so they have to change together.
 */
#include "analysis/sample_cache.h"

#include <algorithm>
#include <memory>

#include "analysis/sampling_math.h"
#include "core/bit_equality.h"

namespace Analysis {

namespace {

// Terms per block of new values.
constexpr int kBlockTerms = 16;

// Values of samples [begin, end) for some terms, each block computed from copies of its terms
// into a slot's scratch, then copied into the cache's columns.
struct ColumnWork : BlockWork {
    // Owns its terms and scratch because a helper may still be computing after the run has
    // returned; shared ownership keeps both alive.
    ColumnWork(std::vector<SampleCache::Term> added, int from, int to, double fs, double* target, int threads)
        : terms(std::move(added)), begin(from), end(to), samplingFrequency(fs), columns(target),
          scratch(threads)
    {
    }
    std::vector<SampleCache::Term> terms;
    int begin;
    int end;
    double samplingFrequency;
    double* columns;  // of the first term; written only by publish
    std::vector<std::vector<double>> scratch;  // taken by a slot when it first computes

    // The last block may be short: 20 terms make two blocks, and block 1 has min(16, 20 - 16) = 4.
    int count(int block) const { return std::min<int>(kBlockTerms, static_cast<int>(terms.size()) - block * kBlockTerms); }
    std::size_t width() const { return static_cast<std::size_t>(end - begin); }

    void compute(int block, int slot) override
    {
        std::vector<double>& own = scratch[slot];
        if (own.empty()) own.resize(std::min<std::size_t>(kBlockTerms, terms.size()) * width());
        double* out = own.data();
        for (int j = 0; j < count(block); ++j) {
            const auto& [code, magnitude, period] = terms[static_cast<std::size_t>(block) * kBlockTerms + j];
            for (int s = begin; s < end; ++s) {
                out[j * width() + (s - begin)] = SamplingMath::termValue(code, magnitude, period, samplingFrequency, s);
            }
        }
    }

    void publish(int block, int slot) override
    {
        for (int j = 0; j < count(block); ++j) {
            const std::size_t term = static_cast<std::size_t>(block) * kBlockTerms + j;
            // Columns lie kCapacity apart whatever the current length, so growing N never moves
            // existing values.
            std::copy_n(scratch[slot].data() + j * width(), width(), columns + term * kCapacity + begin);
        }
    }
};

}  // namespace

void SampleCache::clear()
{
    valid_ = false;
    length_ = 0;
    terms_.clear();
    sums_.fill(0.0);
}

SampleCache::Term termOf(const Terms::Term& term)
{
    return {term.functionCode, term.magnitude, term.period};
}

// Counts the leading terms that match and stops at the first difference, since the sums depend on
// table order. With five terms cached and the third edited it returns 2, even if the last two
// still match.
int SampleCache::keptPrefix(Terms::TermSpan terms) const
{
    const int limit = std::min(static_cast<int>(terms.size()), cachedTerms());
    int t = 0;
    while (t < limit && BitEquality::sameBits(terms_[t], termOf(terms[t]))) {
        ++t;
    }
    return t;
}

// Adds the remaining columns again from zero, because subtracting a dropped column would not
// restore the earlier rounding.
void SampleCache::resum()
{
    sums_.fill(0.0);
    for (std::size_t t = 0; t < terms_.size(); ++t) {
        const double* column = &columns_[t * kCapacity];
        for (int s = 0; s < length_; ++s) {
            sums_[s] = column[s] + sums_[s];
        }
    }
}

// Expects sums_ over [begin, end) to hold exactly the terms before `first`, which means 0 there
// when `first` is 0.
void SampleCache::compute(std::size_t first, int begin, int end, WorkerPool& pool)
{
    if (first >= terms_.size() || begin >= end) return;
    if (columns_.size() < terms_.size() * kCapacity) columns_.resize(terms_.size() * kCapacity);
    const std::vector<Term> terms(terms_.begin() + static_cast<std::ptrdiff_t>(first), terms_.end());
    const int blocks = static_cast<int>((terms.size() + kBlockTerms - 1) / kBlockTerms);
    pool.run(std::make_shared<ColumnWork>(terms, begin, end, fs_, &columns_[first * kCapacity], pool.scratchSlots()),
             blocks);
    // Summed after the run because blocks can be published out of order, while floating-point
    // addition must follow table order to give the same bits.
    for (std::size_t t = first; t < terms_.size(); ++t) {
        const double* column = &columns_[t * kCapacity];
        for (int s = begin; s < end; ++s) {
            sums_[s] = column[s] + sums_[s];
        }
    }
}

std::optional<Sequence> SampleCache::sampleInput(Terms::TermSpan terms, std::int16_t noOfSample,
                                                 double samplingFrequency, WorkerPool& pool)
{
    if (terms.size() > static_cast<std::size_t>(kCapacity) || noOfSample <= 0 || noOfSample > kCapacity) {
        return SamplingMath::sampleInput(terms, noOfSample, samplingFrequency, pool);
    }
    if (!valid_ || !BitEquality::sameBits(fs_, samplingFrequency)) {
        clear();
        valid_ = true;
        fs_ = samplingFrequency;
    }
    if (columns_.capacity() == 0) columns_.reserve(static_cast<std::size_t>(kCapacity) * kCapacity);
    const int kept = keptPrefix(terms);
    if (kept < cachedTerms()) {
        terms_.resize(kept);
        resum();
    }
    // Done before new terms are appended, so this step touches kept columns alone. Going from 5
    // terms at N = 100 to 6 at N = 200 computes samples 100..199 of five columns, then 0..199 of
    // the sixth.
    if (noOfSample > length_) {  // the kept columns grow
        const int begin = length_;
        length_ = noOfSample;
        compute(0, begin, length_, pool);
    }
    const std::size_t first = terms_.size();
    for (std::size_t t = static_cast<std::size_t>(kept); t < terms.size(); ++t) {
        terms_.push_back(termOf(terms[t]));
    }
    // New columns cover length_, not just noOfSample, so that every column stays equally long
    // after a call with a smaller N.
    compute(first, 0, length_, pool);
    Sequence x{};
    std::copy_n(sums_.begin(), noOfSample, x.begin());
    return x;
}

}  // namespace Analysis
