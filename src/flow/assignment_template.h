#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/expected.h"

// Personal assignments: a template is a terms file whose numbers may be choices or ranges,
//
//   cos:{1,2,3}:{4..12}
//   sin:{0.5,1,1.5}:8
//   samples:{32,40,64}
//   fs:{4..10}
//
// (a range of integers a..b; choices separated by commas; numbers in the C locale; a plain number
// stays as it is; "#" comments are kept and never read for choices). Each student gets one variant,
// a plain terms file, chosen by a pure function of the template, the student's name and a seed.
namespace AssignmentTemplate {

// One "{...}" of the template.
struct Slot {
    int line = 0;                      // 1-based
    std::size_t at = 0;                // where its "{" stands in the template's text
    std::size_t length = 0;            // up to and with its "}"
    std::vector<std::string> choices;  // a list's numbers, as written
    bool range = false;
    long long low = 0;                 // a range's ends
    long long high = 0;

    std::uint64_t size() const;
    std::string choice(std::uint64_t index) const;
};

struct Template {
    std::string text;  // UTF-8, a byte order mark dropped
    std::vector<Slot> fields;
};

struct ReadError {
    int line = 0;  // 1-based; 0 for the template as a whole
    std::string reason;
};

// Refuses a choice or range that does not read, and a template any of whose choices would not make
// a terms file that reads (a term that does not read, N outside 0 to 1001, no terms), naming the
// line.
Expected<Template, ReadError> readTemplate(std::string_view bytes);

// "Line 4: ..." or the reason alone, ended by a full stop.
std::string describe(const ReadError& error);

// How many variants the template gives, at most 2^64 - 1.
std::uint64_t variantCount(const Template& t);

// A variant: one choice a slot.
using Choice = std::vector<std::uint64_t>;

struct Assigned {
    std::vector<Choice> choices;    // one a name, in the order of the names given
    std::size_t mostSharing = 1;    // the most students that share one variant
};

// Distinct variants as far as the template allows (when there are fewer variants than names, each
// goes to at most mostSharing). Each name's variant is the first free one in a sequence that is a
// pure function of the template, the name and the seed; names take theirs in an order that is too
// (so the order of the roster does not matter).
Assigned assignVariants(const Template& t, const std::vector<std::string>& names, std::uint64_t seed);

// The terms file of a variant: a comment naming the student, the template and the seed, then the
// template's lines with each slot replaced by its choice. Lines end in LF.
std::string variantText(const Template& t, const Choice& choice, std::string_view student,
                        std::string_view templateName, std::uint64_t seed);

// Why a student's name cannot name their file "<name>.terms", or nothing.
std::optional<std::string> fileNameProblem(std::string_view name);

}  // namespace AssignmentTemplate
