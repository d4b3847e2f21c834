// The reader of templates of personal assignments.
//
// Any bytes: a template is refused with a reason (at a line, or for the whole) or read; one that
// reads gives at least one variant, and the variants chosen for a few names are as many distinct
// ones as it allows, the same when chosen again, and each a terms file that reads in the C locale.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "flow/assignment_template.h"
#include "fuzz_checks.h"
#include "signal/terms_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto read = AssignmentTemplate::readTemplate(bytes);
    if (!read) {
        fuzz::require(read.error().line >= 0 && !read.error().reason.empty(), "a refusal without a reason", bytes,
                      read.error().line);
        return 0;
    }
    const std::uint64_t variants = AssignmentTemplate::variantCount(*read);
    fuzz::require(variants >= 1, "a template that reads has no variant", bytes, 0);
    const std::vector<std::string> names{"Anna Berg", "Ben", "Zoë Ünal"};
    const auto assigned = AssignmentTemplate::assignVariants(*read, names, size);
    const auto again = AssignmentTemplate::assignVariants(*read, names, size);
    fuzz::require(assigned.choices == again.choices, "the variants differ when chosen again", bytes, 0);
    const std::set<AssignmentTemplate::Choice> distinct(assigned.choices.begin(), assigned.choices.end());
    fuzz::require(distinct.size() == std::min<std::uint64_t>(variants, names.size()), "variants shared needlessly",
                  bytes, static_cast<double>(distinct.size()));
    NumberText::NumberSettings c;
    c.groupSizes = {};
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string text = AssignmentTemplate::variantText(*read, assigned.choices[i], names[i], "t", size);
        fuzz::require(TermsFile::readTermsFile(text, c).ok(), "a variant is no terms file that reads", text, 0);
    }
    return 0;
}
