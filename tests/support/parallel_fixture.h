#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <thread>
#include <vector>

#include "analysis/worker_pool.h"
#include "core/vocabulary.h"

namespace fixtures {

// Bitwise, so that -0.0 against 0.0 counts as a difference too.
inline ::testing::AssertionResult sameBits(const std::optional<Sequence>& actual, const Sequence& expected)
{
    if (!actual) {
        return ::testing::AssertionFailure() << "no result";
    }
    for (int i = 0; i < kCapacity; ++i) {
        if (std::memcmp(&(*actual)[i], &expected[i], sizeof(double)) != 0) {
            return ::testing::AssertionFailure()
                   << "first difference at index " << i << ": " << (*actual)[i] << " instead of " << expected[i];
        }
    }
    return ::testing::AssertionSuccess();
}

// The thread counts a parallel path is checked at: one, a few, the program's own and the cap.
inline std::vector<int> threadCounts()
{
    std::vector<int> counts{1, 2, 3, static_cast<int>(std::thread::hardware_concurrency()),
                            Analysis::WorkerPool::defaultThreads(), Analysis::WorkerPool::kMaxThreads};
    std::sort(counts.begin(), counts.end());
    counts.erase(std::unique(counts.begin(), counts.end()), counts.end());
    counts.erase(std::remove_if(counts.begin(), counts.end(), [](int c) { return c < 1; }), counts.end());
    return counts;
}

}  // namespace fixtures
