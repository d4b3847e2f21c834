#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "signal/terms.h"

// A term list kept in shared blocks, for a history of tables that differ in a few terms each: a
// table made after another shares every block that holds the same terms, so that a hundred tables
// of 1001 terms, one Add apart, take little more than one.
class SharedTerms {
public:
    static constexpr std::size_t kBlock = 64;

    SharedTerms() = default;
    // terms, sharing with earlier each block whose terms are the same, bit for bit.
    SharedTerms(const Terms::TermList& terms, const SharedTerms& earlier);

    Terms::TermList terms() const;
    // Bit for bit the same terms.
    bool holds(const Terms::TermList& terms) const;
    // How many blocks this and other hold in common, without a copy.
    std::size_t sharedBlocks(const SharedTerms& other) const;

private:
    using Block = std::vector<Terms::Term>;
    std::vector<std::shared_ptr<const Block>> blocks_;
    std::size_t size_ = 0;
};
