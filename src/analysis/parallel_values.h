#pragma once

#include <functional>

#include "analysis/worker_pool.h"

namespace Analysis {

// out[i] = valueAt(i) for i = 0..count-1, in blocks of `block` values spread over the pool. Each
// value is computed by the same call whatever the threads, so the bits do not depend on them.
// valueAt must hold by value what it reads: a helper that is late may still call it after return.
void parallelValues(WorkerPool& pool, double* out, long count, long block, std::function<double(long)> valueAt);

// The same with `width` values for each i: valuesAt(i, values) writes out[i * width ..] through values.
void parallelValues(WorkerPool& pool, double* out, long count, long block, int width,
                    std::function<void(long, double*)> valuesAt);

}  // namespace Analysis
