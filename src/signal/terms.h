#pragma once

#include <span>
#include <vector>

#include "core/vocabulary.h"

// A signal's terms in table order: the one shape in which the library takes a term table. The
// window's table of the original names (MainState) converts to and from it in main_state.h.
namespace Terms {

struct Term {
    double magnitude = 0.0;
    double functionCode = kCos;  // kCos, kSin or kDc
    double period = 0.0;         // stored for DC too

    bool operator==(const Term&) const = default;
};

using TermList = std::vector<Term>;
// Terms as the library's functions read them: a TermList, or a part of one.
using TermSpan = std::span<const Term>;

}  // namespace Terms
