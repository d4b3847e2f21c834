/*
 * Reads a template into its text and a list of slots that point into that text by byte offset,
 * gives names their choices by hash, and writes the filled text. readTemplate collects the slots
 * in text order, each with at least one choice, and then tries them out as terms files; the rest
 * of the code relies on both. A Choice holds one index a slot, in the order of fields, and is what
 * assignVariants hands on to variantText. The text and the slots belong together: changing one
 * without the other makes the offsets wrong.
 */
#include "flow/assignment_template.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <map>
#include <set>

#include "core/quoted_input.h"
#include "core/sentence.h"
#include "flow/stable_hash.h"
#include "numbers/number_text.h"
#include "signal/terms_file.h"
#include "signal/text_lines.h"

namespace AssignmentTemplate {
namespace {

using Result = Expected<Template, ReadError>;

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr long long kLargestRange = 1'000'000'000;

NumberText::NumberSettings cLocale()
{
    NumberText::NumberSettings c;
    c.groupSizes = {};
    return c;
}

std::optional<long long> integerOf(std::string_view text)
{
    text = TextLines::trimmed(text);
    long long value = 0;
    const char* end = text.data() + text.size();
    // from_chars reads a minus sign but no plus, so a leading plus is stepped over. The whole text
    // has to be used up, which refuses "4x", and a number too large for long long fails as well.
    const auto read = std::from_chars(text.data() + (text.starts_with('+') ? 1 : 0), end, value);
    if (read.ec != std::errc{} || read.ptr != end || text.empty()) return std::nullopt;
    return value;
}

// The inside of "{...}": a range a..b or choices separated by commas.
std::optional<std::string> readSlot(std::string_view inside, Slot& slot)
{
    const std::string shown = quotedInput("{" + std::string(inside) + "}");
    // Two dots anywhere make this a range, even beside commas: "1,2..5" is refused because its low
    // end "1,2" is no whole number.
    if (const std::size_t dots = inside.find(".."); dots != std::string_view::npos) {
        const auto low = integerOf(inside.substr(0, dots));
        const auto high = integerOf(inside.substr(dots + 2));
        if (!low || !high) return "the range " + shown + " is not two whole numbers a..b";
        if (*low > *high) return "the range " + shown + " ends before it starts";
        if (*high - *low >= kLargestRange) return "the range " + shown + " has more than a billion choices";
        slot.range = true;
        slot.low = *low;
        slot.high = *high;
        return std::nullopt;
    }
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = inside.find(',', start);
        // After the last comma, comma is npos and the count is larger than what is left, so substr
        // takes the rest. A trailing comma, as in "1,2,", leaves an empty last choice, which is
        // refused.
        const std::string_view choice = TextLines::trimmed(inside.substr(start, comma - start));
        if (choice.empty()) return "the choices " + shown + " hold an empty one";
        if (!NumberText::parseDouble(choice, cLocale())) {
            return "the choice " + quotedInput(choice) + " of " + shown + " is not a number (C locale: 0.5)";
        }
        slot.choices.emplace_back(choice);
        if (comma == std::string_view::npos) return std::nullopt;
        start = comma + 1;
    }
}

// The fields of one line, outside its "#" comment.
std::optional<ReadError> readSlots(std::string_view line, std::size_t offset, int number, std::vector<Slot>& fields)
{
    // Cutting only the end off leaves the positions in the line valid for the offsets below.
    line = line.substr(0, line.find('#'));
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '}') return ReadError{number, "a \"}\" without its \"{\""};
        if (line[i] != '{') continue;
        const std::size_t close = line.find('}', i);
        const std::size_t open = line.find('{', i + 1);
        if (close == std::string_view::npos || open < close) {
            return ReadError{number, "the choice " + quotedInput(line.substr(i)) + " has no closing \"}\""};
        }
        // A choice is a whole field: the choices of two slots side by side ("{1,2}{3,4}") would make
        // numbers that none of them is.
        const std::size_t fieldStart = line.rfind(':', i) == std::string_view::npos ? 0 : line.rfind(':', i) + 1;
        const std::size_t fieldEnd = std::min(line.find(':', close), line.size());
        // In "cos:{1,2}:4" the field runs from 4 to 9 and the braces fill 4 to 8, so nothing is
        // left on either side. In "cos:1{1,2}:4" the "1" is left before the brace, and the line is
        // refused.
        if (!TextLines::trimmed(line.substr(fieldStart, i - fieldStart)).empty() ||
            !TextLines::trimmed(line.substr(close + 1, fieldEnd - close - 1)).empty()) {
            return ReadError{number, "the choice " + quotedInput(line.substr(i, close - i + 1)) +
                                         " is not a field of its own (write cos:{1,2}:4, not cos:1{1,2}:4)"};
        }
        Slot slot;
        slot.line = number;
        // Counted from the start of the template's text, not of the line, because filled cuts the
        // whole text at these places.
        slot.at = offset + i;
        slot.length = close - i + 1;
        if (auto problem = readSlot(line.substr(i + 1, close - i - 1), slot)) return ReadError{number, *problem};
        fields.push_back(std::move(slot));
        // Goes on after the closing brace; otherwise the loop would meet it and report it as one
        // without its opening brace.
        i = close;
    }
    return std::nullopt;
}

// Copies the text between the slots and puts each chosen number in place of its braces, so fields
// must be in rising order of at and choice must hold an index for each. "fs:{4..10}" with index 2
// becomes "fs:6".
std::string filled(const Template& t, const Choice& choice)
{
    std::string text;
    std::size_t from = 0;
    for (std::size_t s = 0; s < t.fields.size(); ++s) {
        text.append(t.text, from, t.fields[s].at - from);
        text += t.fields[s].choice(choice[s]);
        from = t.fields[s].at + t.fields[s].length;
    }
    text.append(t.text, from);
    return text;
}

// Every choice of every slot, the others at their first, makes a terms file that reads (a range at
// its two ends).
std::optional<ReadError> checkChoices(const Template& t)
{
    // One slot is varied at a time, so the number of readings grows with the sum of the slots'
    // sizes and not with their product.
    Choice choice(t.fields.size(), 0);
    // Read as the variant's file has it: after the comment lines above it, not at the file's start.
    const auto reads = [&]() -> std::optional<ReadError> {
        const auto read = TermsFile::readTermsFile("#\n" + filled(t, choice), cLocale());
        if (read) return std::nullopt;
        // The comment line put in front moves every line down by one, which is taken back here; a
        // line of 0 stays 0.
        return ReadError{std::max(0, read.error().line - 1), read.error().reason};
    };
    if (auto error = reads()) return error;
    for (std::size_t s = 0; s < t.fields.size(); ++s) {
        const std::uint64_t size = t.fields[s].size();
        // Index 0 was read before the loop. A list goes on one by one, while a range tries 1 and
        // then jumps to its last index: 4..12 is read with 4, 5 and 12.
        for (std::uint64_t i = 1; i < size; i = (t.fields[s].range && i < size - 1) ? size - 1 : i + 1) {
            choice[s] = i;
            if (auto error = reads()) return error;
        }
        // Back to the first choice, so that a failure in the next slot is not caused by this one.
        choice[s] = 0;
    }
    return std::nullopt;
}

std::uint64_t saturatedProduct(std::uint64_t a, std::uint64_t b)
{
    // The division finds an overflow before it happens; the unsigned product itself would wrap
    // around unnoticed.
    if (a != 0 && b > std::numeric_limits<std::uint64_t>::max() / a) return std::numeric_limits<std::uint64_t>::max();
    return a * b;
}

// A variant's place among all of them, the first slot counting fastest.
Choice choiceAt(const Template& t, std::uint64_t index)
{
    // Takes the index apart as a number whose digits have the slots' sizes as bases. With sizes 3
    // and 9, index 7 gives 7 % 3 = 1 and then 7 / 3 = 2, so the choice is {1, 2}.
    Choice choice;
    for (const Slot& slot : t.fields) {
        choice.push_back(index % slot.size());
        index /= slot.size();
    }
    return choice;
}

// The reverse of choiceAt, so it starts from the last slot: {1, 2} with sizes 3 and 9 gives 2 * 3
// + 1 = 7.
std::uint64_t indexOf(const Template& t, const Choice& choice)
{
    std::uint64_t index = 0;
    for (std::size_t s = t.fields.size(); s-- > 0;) index = index * t.fields[s].size() + choice[s];
    return index;
}

// The j-th variant in a name's own sequence.
Choice drawn(const Template& t, std::uint64_t hash, std::uint64_t j)
{
    Choice choice;
    for (std::size_t s = 0; s < t.fields.size(); ++s) {
        // The factor gives each pair of j and s a number of its own for up to 65,537 slots, so
        // that the slots of one draw do not follow each other.
        const std::uint64_t stirred = StableHash::splitMix64(hash ^ StableHash::splitMix64(j * 0x10001ULL + s));
        choice.push_back(stirred % t.fields[s].size());
    }
    return choice;
}

std::uint64_t nameHash(const Template& t, std::string_view name, std::uint64_t seed)
{
    // The whole text counts, comments too, so even an edited comment can change who gets which
    // variant.
    const std::uint64_t text = StableHash::fnv1a(t.text);
    return StableHash::splitMix64(StableHash::fnv1a(name, text) ^ StableHash::splitMix64(seed));
}

}  // namespace

std::uint64_t Slot::size() const
{
    // Both ends belong to the range: 4..12 has 12 - 4 + 1 = 9 choices.
    return range ? static_cast<std::uint64_t>(high - low) + 1 : choices.size();
}

// index has to be below size(); it is not checked here.
std::string Slot::choice(std::uint64_t index) const
{
    return range ? std::to_string(low + static_cast<long long>(index)) : choices[index];
}

Expected<Template, ReadError> readTemplate(std::string_view bytes)
{
    // Dropped before the text is stored, so that the slots' offsets count from the first real
    // character.
    if (bytes.starts_with(kByteOrderMark)) bytes.remove_prefix(kByteOrderMark.size());
    if (const int line = TextLines::firstLineNotText(bytes); line != 0) {
        return Result::failure({line, "this is not text (a NUL byte or bytes that are not UTF-8)"});
    }
    Template t;
    t.text = std::string(bytes);
    int number = 0;
    for (const std::string_view line : TextLines::splitLines(t.text)) {
        ++number;
        // The lines are views into t.text, not into bytes, which is what makes this pointer
        // difference an offset in the stored text.
        const auto offset = static_cast<std::size_t>(line.data() - t.text.data());
        if (auto error = readSlots(line, offset, number, t.fields)) return Result::failure(std::move(*error));
    }
    // Only now are all slots known, and a trial text needs a number for each of them.
    if (auto error = checkChoices(t)) return Result::failure(std::move(*error));
    return t;
}

std::string describe(const ReadError& error) { return Sentence::atLine(error.line, error.reason); }

std::uint64_t variantCount(const Template& t)
{
    std::uint64_t count = 1;
    for (const Slot& slot : t.fields) count = saturatedProduct(count, slot.size());
    return count;
}

Assigned assignVariants(const Template& t, const std::vector<std::string>& names, std::uint64_t seed)
{
    constexpr std::uint64_t kDraws = 32;
    const std::uint64_t variants = variantCount(t);
    std::vector<std::pair<std::uint64_t, std::size_t>> order;
    for (std::size_t i = 0; i < names.size(); ++i) order.emplace_back(nameHash(t, names[i], seed), i);
    // Equal hashes are settled by the names themselves, so that the order of the roster does not
    // decide between two different names.
    std::sort(order.begin(), order.end(), [&](const auto& a, const auto& b) {
        return a.first != b.first ? a.first < b.first : names[a.second] < names[b.second];
    });
    Assigned assigned;
    assigned.choices.resize(names.size());
    std::set<Choice> taken;
    std::map<Choice, std::size_t> sharing;
    for (const auto& [hash, i] : order) {
        // This also lets the search below end, since it leaves at least one variant free.
        if (taken.size() >= variants) taken.clear();  // every variant given: the next round shares them
        Choice choice = drawn(t, hash, 0);
        for (std::uint64_t j = 1; j < kDraws && taken.count(choice) != 0; ++j) choice = drawn(t, hash, j);
        // Few variants left: the next free one after the first draw, in the order of their places.
        for (std::uint64_t index = indexOf(t, choice); taken.count(choice) != 0;) {
            // Place 0 follows the last one: from place 7 of 9 the walk goes to 8, 0 and 1.
            index = (index + 1) % variants;
            choice = choiceAt(t, index);
        }
        taken.insert(choice);
        // sharing is not cleared with taken, so it counts over all rounds: 7 names on 3 variants
        // take rounds of 3, 3 and 1, and mostSharing ends at 3.
        assigned.mostSharing = std::max(assigned.mostSharing, ++sharing[choice]);
        // Stored under the name's own position, since the loop runs in the order of the hashes.
        // The move comes last because taken and sharing still needed the choice.
        assigned.choices[i] = std::move(choice);
    }
    return assigned;
}

std::string variantText(const Template& t, const Choice& choice, std::string_view student,
                        std::string_view templateName, std::uint64_t seed)
{
    // Both names go into a comment line as they are, so neither may hold a line break.
    std::string text = "# Karvex Fourier Analysis terms file\n# The assignment of " + std::string(student) +
                       ", from the template " + std::string(templateName) + " (seed " + std::to_string(seed) + ")\n";
    const std::string variant = filled(t, choice);
    for (const std::string_view line : TextLines::splitLines(variant)) {
        std::string_view own = line;
        // A line from a CR LF template may still carry its CR, which would end up before the LF
        // added here.
        if (!own.empty() && own.back() == '\r') own.remove_suffix(1);
        text += own;
        text += '\n';
    }
    return text;
}

std::optional<std::string> fileNameProblem(std::string_view name)
{
    if (name == "." || name == "..") return quotedInput(name) + " cannot name a file";
    if (name.find('/') != std::string_view::npos) return quotedInput(name) + " holds a \"/\", which no file name can";
    for (const char c : name) {
        // Where char is signed, the bytes of a non-ASCII letter are negative and would pass for
        // control characters without this cast.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) return quotedInput(name) + " holds a control character";
    }
    return std::nullopt;
}

}  // namespace AssignmentTemplate
