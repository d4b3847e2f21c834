#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "analysis/dft_math.h"
#include "core/vocabulary.h"

namespace Analysis {

// The last few transforms with the samples they were made of, so that a command on samples with
// the same bits (Time Domain after Frequency Domain, a command repeated, a window compared again)
// takes its spectrum and sums without summing again. Samples are compared bit for bit.
class KeptTransforms {
public:
    // The kept spectrum of these samples at N, with its sums, or nothing.
    std::optional<Sequence> find(const Sequence& x, std::int16_t noOfSample, DFTMath::Sums* sums);
    // Keeps a transform in place of the one used longest ago.
    void keep(const Sequence& x, std::int16_t noOfSample, const Sequence& f, const DFTMath::Sums& sums);
    void clear();

private:
    // The command's samples and the three windows'.
    static constexpr int kSlots = 4;
    struct Slot {
        bool used = false;
        std::uint64_t lastUse = 0;
        std::int16_t noOfSample = 0;
        Sequence x{};
        Sequence f{};
        DFTMath::Sums sums{};
    };
    std::array<Slot, kSlots> slots_{};
    std::uint64_t clock_ = 0;
};

}  // namespace Analysis
