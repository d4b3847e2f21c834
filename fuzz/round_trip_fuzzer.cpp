// Any finite double under any of the settings: the texts that formatFixed and doubleText write
// read back to the value that they show.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "fuzz_checks.h"
#include "fuzz_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 9) return 0;
    const NumberText::NumberSettings settings = fuzz::settingsFor(data[0]);
    std::uint64_t bits = 0;
    std::memcpy(&bits, data + 1, sizeof bits);
    double v = 0.0;
    std::memcpy(&v, &bits, sizeof v);

    // Raw bit patterns rarely land where the integer reading and the last decimal are decided, so a
    // tenth byte can move the value there.
    switch (size > 9 ? data[9] % 3 : 0) {
    case 1:  // around the 16-bit range
        v = std::isfinite(v) ? std::fmod(v, 65536.0) : v;
        break;
    case 2:  // a multiple of 5e-7: ties and near-ties at the sixth decimal
        v = static_cast<double>(static_cast<std::int64_t>(bits % (std::uint64_t{1} << 40)) - (std::int64_t{1} << 39)) /
            2e6;
        break;
    default:
        break;
    }
    fuzz::checkRoundTrip(v, settings);
    return 0;
}
