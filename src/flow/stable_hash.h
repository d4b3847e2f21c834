#pragma once

#include <cstdint>
#include <string_view>

// Hashes that give the same numbers on every machine and with every standard library, for what
// must come out alike wherever it is computed (the variant a student gets, a file's fingerprint):
// FNV-1a over bytes, and SplitMix64 to stir a number.
namespace StableHash {

inline constexpr std::uint64_t kFnvStart = 0xcbf29ce484222325ULL;

inline constexpr std::uint64_t fnv1a(std::string_view bytes, std::uint64_t hash = kFnvStart)
{
    for (const char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ULL;
    }
    return hash;
}

inline constexpr std::uint64_t splitMix64(std::uint64_t x)
{
    x += 0x9e3779b97f4a7c15ULL;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

}  // namespace StableHash
