/*
 * A small store of transforms, looked up by N and the samples' bits. Hits and stores stamp their
 * slot from one counter, and the lowest stamp is overwritten first.
 */
#include "analysis/kept_transforms.h"

#include <algorithm>
#include <cstring>

namespace Analysis {

namespace {

// Only the N samples the transform reads count.
bool sameSamples(const Sequence& a, const Sequence& b, int n)
{
    // Bytes are compared, so 0.0 and -0.0 count as different samples.
    return std::memcmp(a.data(), b.data(), static_cast<std::size_t>(n) * sizeof(double)) == 0;
}

}  // namespace

std::optional<Sequence> KeptTransforms::find(const Sequence& x, std::int16_t noOfSample, DFTMath::Sums* sums)
{
    for (Slot& slot : slots_) {
        if (slot.used && slot.noOfSample == noOfSample && sameSamples(slot.x, x, noOfSample)) {
            slot.lastUse = ++clock_;
            if (sums != nullptr) {
                *sums = slot.sums;
            }
            return slot.f;
        }
    }
    return std::nullopt;
}

void KeptTransforms::keep(const Sequence& x, std::int16_t noOfSample, const Sequence& f, const DFTMath::Sums& sums)
{
    // This limit also protects find, which compares N samples only where N equals a kept one.
    if (noOfSample < 0 || noOfSample > kCapacity) {
        return;
    }
    // Unused slots order before used ones and fill first; with stamps 5, 3, 8, 6 the slot stamped
    // 3 goes.
    Slot& oldest = *std::min_element(slots_.begin(), slots_.end(), [](const Slot& a, const Slot& b) {
        return !a.used ? b.used : (b.used && a.lastUse < b.lastUse);
    });
    oldest.used = true;
    oldest.lastUse = ++clock_;
    oldest.noOfSample = noOfSample;
    oldest.x = x;
    oldest.f = f;
    oldest.sums = sums;
}

void KeptTransforms::clear()
{
    for (Slot& slot : slots_) {
        slot.used = false;
    }
}

}  // namespace Analysis
