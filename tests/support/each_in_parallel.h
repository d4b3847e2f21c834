#pragma once

// A straight parallel loop on threads of its own, for the slow reference values of the tests:
// independent of the worker pool that the tests check.

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <thread>
#include <vector>

namespace Support {

template <class F>
void eachInParallel(std::size_t count, F each)
{
    std::atomic<std::size_t> next{0};
    const auto loop = [&] {
        for (std::size_t i; (i = next.fetch_add(1)) < count;) each(i);
    };
    std::vector<std::thread> threads(std::max(1u, std::thread::hardware_concurrency()) - 1);
    for (std::thread& t : threads) t = std::thread(loop);
    loop();
    for (std::thread& t : threads) t.join();
}

}  // namespace Support
