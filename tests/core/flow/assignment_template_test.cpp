/*
 * Checks templates whose fields can hold choices in braces, and the handing out of one variant to
 * each name. The path is readTemplate, then assignVariants for a list of names and a seed, then
 * variantText, which writes one name's choice out as a terms file. The choices come back in the
 * order of the names, so both lists share an index. The tests fix that a name's variant does not
 * depend on its position, that variants are shared as little as possible, and that the written
 * text reads back as terms.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "flow/assignment_template.h"
#include "signal/terms_file.h"
#include "support/number_settings_fixture.h"

namespace {

using AssignmentTemplate::Choice;
using Strings = std::vector<std::string>;

// The braces in the first line stand in a comment and add no choice. The rest gives 3 * 9 * 3 * 3
// * 7 = 1701 variants, more than any roster used with it here.
const std::string kTemplate = "# Assignment 3: your own numbers {not read}\n"
                              "cos:{1,2,3}:{4..12}\n"
                              "sin:{0.5,1,1.5}:8\n"
                              "dc:1  # the offset stays\n"
                              "samples:{32,40,64}\n"
                              "fs:{4..10}\n";

// EXPECT instead of ASSERT, since ASSERT returns without a value and so fits only void functions.
// A template that fails to read marks the test as failed and goes on as an empty one.
AssignmentTemplate::Template read(const std::string& text)
{
    const auto t = AssignmentTemplate::readTemplate(text);
    EXPECT_TRUE(t) << AssignmentTemplate::describe(t.error());
    return t ? t.value() : AssignmentTemplate::Template{};
}

// Names from "Student 1" to "Student <count>", all different, so any sharing comes from the number
// of variants and not from repeated names.
Strings roster(std::size_t count)
{
    Strings names;
    for (std::size_t i = 0; i < count; ++i) names.push_back("Student " + std::to_string(i + 1));
    return names;
}

TEST(AssignmentTemplate, ReadsChoicesAndRangesAndCountsTheVariants)
{
    const struct {
        const char* what;
        std::string text;
        std::uint64_t variants;
    } cases[] = {
        {"the example", kTemplate, 3 * 9 * 3 * 3 * 7},
        {"a plain terms file", "cos:2:4\nsamples:10\nfs:5\n", 1},
        {"blanks inside the braces, negative numbers", "cos:{ -1 , 2 }:4\ndc:{-3..-1}\nfs:5\n", 2 * 3},
        {"one choice", "cos:{2}:{4..4}\n", 1},
        {"a byte order mark and CR LF", "\xEF\xBB\xBF" "cos:{1,2}:4\r\nfs:{1..2}\r\n", 4},
    };
    for (const auto& c : cases) {
        const auto t = AssignmentTemplate::readTemplate(c.text);
        ASSERT_TRUE(t) << c.what << ": " << AssignmentTemplate::describe(t.error());
        // Variants are the product of the choices in all fields, and a range counts both ends:
        // {4..12} has 9 values, {-3..-1} has 3 and {4..4} has 1. A file without braces has exactly
        // one variant.
        EXPECT_EQ(AssignmentTemplate::variantCount(*t), c.variants) << c.what;
    }
}

TEST(AssignmentTemplate, RefusesWhatDoesNotReadNamingTheLine)
{
    // The messages are compared whole, so they fix which piece is blamed. The comma always
    // separates choices: "{0,5;1}" splits into "0" and "5;1", and the second is reported. Values
    // are checked against the limits of their field as well, so {10..1200} fails on its end, 1200.
    // Only the lack of any terms belongs to no line and names none.
    const struct {
        const char* what;
        std::string text;
        const char* message;
    } cases[] = {
        {"an empty choice", "dc:1\ncos:{1,,2}:4\n", "Line 2: the choices \"{1,,2}\" hold an empty one."},
        {"a choice that is no number", "cos:{1,a}:4\n", "Line 1: the choice \"a\" of \"{1,a}\" is not a number (C locale: 0.5)."},
        {"a decimal comma", "cos:{0,5;1}:4\n", "Line 1: the choice \"5;1\" of \"{0,5;1}\" is not a number (C locale: 0.5)."},
        {"a range backwards", "cos:2:{12..4}\n", "Line 1: the range \"{12..4}\" ends before it starts."},
        {"a range of fractions", "cos:2:{1.5..3}\n", "Line 1: the range \"{1.5..3}\" is not two whole numbers a..b."},
        {"no closing brace", "dc:1\n\ncos:{1,2:4\n", "Line 3: the choice \"{1,2:4\" has no closing \"}\"."},
        {"a closing brace alone", "cos:1}:4\n", "Line 1: a \"}\" without its \"{\"."},
        {"an N no analysis takes", "dc:1\nsamples:{32,2000}\n", "Line 2: No of Sample: \"2000\" is outside 0 to 1001."},
        {"a range's end no analysis takes", "dc:1\nsamples:{10..1200}\n",
         "Line 2: No of Sample: \"1200\" is outside 0 to 1001."},
        {"a kind of term that is none", "cos:2:4\ntan:{1,2}:3\n", "Line 2: \"tan\" is not a kind of term (cos, sin or dc)."},
        {"no terms", "samples:{10,20}\nfs:{1..3}\n", "the file holds no terms."},
        {"two choices side by side", "dc:{1,22.1}{3,2.2}\n",
         "Line 1: the choice \"{1,22.1}\" is not a field of its own (write cos:{1,2}:4, not cos:1{1,2}:4)."},
        {"a choice after digits", "cos:2:4\nsamples:1{0..9}\n",
         "Line 2: the choice \"{0..9}\" is not a field of its own (write cos:{1,2}:4, not cos:1{1,2}:4)."},
    };
    for (const auto& c : cases) {
        const auto t = AssignmentTemplate::readTemplate(c.text);
        ASSERT_FALSE(t) << c.what;
        EXPECT_EQ(AssignmentTemplate::describe(t.error()), c.message) << c.what;
    }
}

// The same command writes the same files on any machine: the hash is the program's own, so the
// choice for a name and seed is fixed here.
TEST(AssignmentVariants, AreAPureFunctionOfTemplateNameAndSeed)
{
    const auto t = read(kTemplate);
    const Strings names = roster(32);
    const auto first = AssignmentTemplate::assignVariants(t, names, 0);
    const auto again = AssignmentTemplate::assignVariants(t, names, 0);
    EXPECT_EQ(first.choices, again.choices);

    Strings reversed = names;
    std::reverse(reversed.begin(), reversed.end());
    const auto backwards = AssignmentTemplate::assignVariants(t, reversed, 0);
    for (std::size_t i = 0; i < names.size(); ++i) {
        // The name at i stands at 31 - i in the reversed list and must keep its choice there.
        EXPECT_EQ(backwards.choices[names.size() - 1 - i], first.choices[i]) << names[i];
    }

    const auto seeded = AssignmentTemplate::assignVariants(t, names, 7);
    std::size_t changed = 0;
    for (std::size_t i = 0; i < names.size(); ++i) changed += seeded.choices[i] != first.choices[i];
    // At least 25 of the 32 names must change. Not all are required to, because two seeds may pick
    // the same variant for a name by chance.
    EXPECT_GT(changed, 24u) << "another seed gives another set";

    // This exact text fixes the hash: a change to it would give students other numbers for the
    // same template, name and seed. Only the braces are replaced; the comments of the template,
    // even the one behind dc:1, stay.
    const auto one = AssignmentTemplate::assignVariants(t, {"Anna Berg"}, 0);
    EXPECT_EQ(AssignmentTemplate::variantText(t, one.choices[0], "Anna Berg", "task3.template", 0),
              "# Karvex Fourier Analysis terms file\n"
              "# The assignment of Anna Berg, from the template task3.template (seed 0)\n"
              "# Assignment 3: your own numbers {not read}\n"
              "cos:1:12\n"
              "sin:0.5:8\n"
              "dc:1  # the offset stays\n"
              "samples:64\n"
              "fs:5\n");
}

// With enough variants nobody shares. With fewer, they are spread evenly: 32 students over 6
// variants leave some variant with at least 6 students, since 6 * 5 is only 30, and 6 is also the
// most allowed.
TEST(AssignmentVariants, DifferAsFarAsTheTemplateAllows)
{
    const struct {
        const char* what;
        std::string text;
        std::size_t students;
        std::size_t mostSharing;
    } cases[] = {
        {"more variants than students", kTemplate, 1000, 1},
        {"as many", "cos:{1,2,3}:{4..5}\n", 6, 1},
        {"fewer: 32 students, 6 variants", "cos:{1,2,3}:{4..5}\n", 32, 6},
        {"one variant", "cos:2:4\n", 3, 3},
    };
    for (const auto& c : cases) {
        const auto t = read(c.text);
        const auto assigned = AssignmentTemplate::assignVariants(t, roster(c.students), 0);
        const std::set<Choice> distinct(assigned.choices.begin(), assigned.choices.end());
        const std::uint64_t variants = AssignmentTemplate::variantCount(t);
        // Every variant is used before the number of students sets the limit: min(6, 32) = 6, but
        // min(1701, 1000) = 1000.
        EXPECT_EQ(distinct.size(), std::min<std::uint64_t>(variants, c.students)) << c.what;
        EXPECT_EQ(assigned.mostSharing, c.mostSharing) << c.what;
    }
}

TEST(AssignmentVariants, EachIsATermsFileThatReads)
{
    const auto t = read(kTemplate);
    const Strings names = roster(50);
    const auto assigned = AssignmentTemplate::assignVariants(t, names, 3);
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string text = AssignmentTemplate::variantText(t, assigned.choices[i], names[i], "t", 3);
        for (const auto& settings : {fixtures::english(), fixtures::german()}) {
            // A variant keeps the template's decimal point, as in sin:0.5, whatever the user's
            // settings are. Settings with another separator therefore go through otherDecimalForm
            // first.
            const auto terms = TermsFile::readTermsFile(text, settings.decimalSeparator == "." ? settings
                                                                                                : NumberText::otherDecimalForm(settings));
            ASSERT_TRUE(terms) << text;
            EXPECT_EQ(terms->terms.size(), 3u);
            ASSERT_TRUE(terms->noOfSample && terms->samplingFrequency);
        }
    }
}

TEST(AssignmentVariants, ANameThatCannotNameAFileIsSaidSo)
{
    const std::pair<const char*, bool> cases[] = {
        {"Anna Berg", true}, {"Jürgen Müller", true}, {"O'Neil, Sean", true}, {"a/b", false},
        {".", false},        {"..", false},           {"tab\there", false},   {"del\x7f", false},
    };
    // fileNameProblem returns a problem or nothing, so "fine" means an empty result. Blanks,
    // commas, apostrophes and letters outside ASCII pass; a slash, the two dot names and control
    // characters, DEL included, do not.
    for (const auto& [name, fine] : cases) {
        EXPECT_EQ(!AssignmentTemplate::fileNameProblem(name).has_value(), fine) << name;
    }
}

}  // namespace
