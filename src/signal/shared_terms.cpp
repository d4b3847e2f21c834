/*
 * Keeps a term list as immutable blocks of 64 terms, of which only the last may be shorter. A list
 * built after an earlier one takes over the earlier block at the same position when its bytes
 * agree and copies the terms into a new block otherwise. The blocks are reference counted, so
 * either list may be destroyed first.
 */
#include "signal/shared_terms.h"

#include <algorithm>
#include <cstring>

namespace {

// Bit for bit, so that -0 and 0 are kept as typed.
bool sameTerms(const Terms::Term* a, const Terms::Term* b, std::size_t count)
{
    return std::memcmp(a, b, count * sizeof(Terms::Term)) == 0;
}

}  // namespace

SharedTerms::SharedTerms(const Terms::TermList& terms, const SharedTerms& earlier) : size_(terms.size())
{
    for (std::size_t start = 0; start < terms.size(); start += kBlock) {
        const std::size_t count = std::min(kBlock, terms.size() - start);
        const std::size_t index = start / kBlock;
        // The sizes are compared first, since memcmp over count terms would read past a shorter
        // block. Changing term 70 alone renews block 1 (terms 64 to 127) and shares the others.
        if (index < earlier.blocks_.size() && earlier.blocks_[index]->size() == count &&
            sameTerms(earlier.blocks_[index]->data(), terms.data() + start, count)) {
            blocks_.push_back(earlier.blocks_[index]);
        } else {
            blocks_.push_back(std::make_shared<const Block>(terms.begin() + static_cast<std::ptrdiff_t>(start),
                                                            terms.begin() + static_cast<std::ptrdiff_t>(start + count)));
        }
    }
}

Terms::TermList SharedTerms::terms() const
{
    Terms::TermList terms;
    terms.reserve(size_);
    for (const auto& block : blocks_) terms.insert(terms.end(), block->begin(), block->end());
    return terms;
}

bool SharedTerms::holds(const Terms::TermList& terms) const
{
    if (terms.size() != size_) return false;
    for (std::size_t index = 0; index < blocks_.size(); ++index) {
        if (!sameTerms(blocks_[index]->data(), terms.data() + index * kBlock, blocks_[index]->size())) return false;
    }
    return true;
}

std::size_t SharedTerms::sharedBlocks(const SharedTerms& other) const
{
    std::size_t shared = 0;
    for (std::size_t index = 0; index < std::min(blocks_.size(), other.blocks_.size()); ++index) {
        // Compares pointers, so equal blocks that were built separately do not count.
        if (blocks_[index] == other.blocks_[index]) ++shared;
    }
    return shared;
}
