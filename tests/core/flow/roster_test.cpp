/*
 * Checks how the raw bytes of a roster become names, and how an entry's text is matched to one of
 * those names. readRoster gives either names with their line numbers or an error text, so the
 * first two tests walk the same kind of case table and differ in the side they expect. The last
 * test needs no file: it folds a few names itself and hands them to matchOf, which answers with an
 * index or -1.
 */
#include <gtest/gtest.h>

#include "flow/roster.h"
#include "support/handed_in_fixture.h"

namespace {

using Strings = std::vector<std::string>;

Strings namesOf(const std::vector<Roster::Name>& names)
{
    Strings out;
    for (const Roster::Name& name : names) out.push_back(name.name + "@" + std::to_string(name.line));
    return out;
}

TEST(Roster, ReadsOneNameALineOrTheFirstColumnOfACsv)
{
    const struct {
        const char* what;
        std::string bytes;
        Roster::Layout layout;
        Strings names;  // name@line
    } cases[] = {
        {"lines", "Anna Berg\nBen Cole\n", Roster::Layout::lines, {"Anna Berg@1", "Ben Cole@2"}},
        {"blanks, comments, CR LF and a byte order mark", "\xEF\xBB\xBF  Anna Berg \r\n\r\n# absent\r\n\tBen\r\n",
         Roster::Layout::lines, {"Anna Berg@1", "Ben@4"}},
        {"UTF-16 from Notepad", fixtures::asUtf16("Jürgen Müller\r\nZoë\r\n"), Roster::Layout::lines,
         {"Jürgen Müller@1", "Zoë@2"}},
        {"a CSV with a header", "Name,Email\nAnna Berg,a@example.org\nBen Cole,b@example.org\n", Roster::Layout::csv,
         {"Anna Berg@2", "Ben Cole@3"}},
        {"quoted fields, a line break in one", "\"Name\",\"Id\"\r\n\"Berg, Anna\",1\r\n\"Cole\nBen\",2\r\nChloe,3",
         Roster::Layout::csv, {"Berg, Anna@2", "Cole\nBen@3", "Chloe@5"}},
        {"semicolons, as a spreadsheet with decimal commas writes them", "Name;Points\nAnna;1,5\n\"Ben \"\"B\"\"\";2\n",
         Roster::Layout::csv, {"Anna@2", "Ben \"B\"@3"}},
        {"a CSV's empty first fields skipped", "Name,Id\n,4\nAnna,5\n", Roster::Layout::csv, {"Anna@3"}},
    };
    for (const auto& c : cases) {
        const auto read = Roster::readRoster(c.bytes, c.layout);
        // Has to stop the test on a refusal, since the next line dereferences the result.
        ASSERT_TRUE(read) << c.what << ": " << read.error();
        EXPECT_EQ(namesOf(*read), c.names) << c.what;
    }
}

TEST(Roster, RefusesNoNamesAndANameTwiceNamingTheLine)
{
    const struct {
        const char* what;
        std::string bytes;
        Roster::Layout layout;
        const char* message;
    } cases[] = {
        {"empty", "", Roster::Layout::lines, "the roster holds no names."},
        {"blank lines only", "\n  \n# none\n", Roster::Layout::lines, "the roster holds no names."},
        {"a header alone", "Name,Email\n", Roster::Layout::csv, "the roster holds no names."},
        {"a name twice", "Anna\nBen\nanna \n", Roster::Layout::lines,
         "Line 3: \"anna\" is named twice (line 1 names it first)."},
        {"a name twice in other case", "Name\nJÜRGEN\njürgen\n", Roster::Layout::csv,
         "Line 3: \"jürgen\" is named twice (line 2 names it first)."},
        {"not text", std::string("Anna\n\xff\n"), Roster::Layout::lines, "Line 2: this is not text..."},
    };
    for (const auto& c : cases) {
        const auto read = Roster::readRoster(c.bytes, c.layout);
        ASSERT_FALSE(read) << c.what;
        const std::string message = c.message;
        // A message ending in "..." is compared by its start only. The three dots are cut off, and
        // rfind from position 0 can match nowhere but at the front, so it gives 0 for a match and
        // npos otherwise.
        if (message.size() > 3 && message.substr(message.size() - 3) == "...") {
            EXPECT_EQ(read.error().rfind(message.substr(0, message.size() - 3), 0), 0u) << c.what << ": " << read.error();
        } else {
            EXPECT_EQ(read.error(), message) << c.what;
        }
    }
}

TEST(Roster, FoldersMatchNamesWithoutRegardToCaseOrBlanksAndByTheirStart)
{
    // The roster is folded beforehand, while each entry goes in as written. The expected number is
    // the position in this list: "Ann_77" gives 1, although "Anna Berg" before it starts with the
    // same letters.
    const std::vector<std::string> roster{Roster::folded("Anna Berg"), Roster::folded("Ann"),
                                          Roster::folded("Jürgen Müller"), Roster::folded("Ben")};
    const struct {
        const char* entry;
        int match;
    } cases[] = {
        {"Anna Berg", 0},
        {"  anna berg ", 0},
        {"ANNA BERG", 0},
        {"Anna Berg_12345_assignsubmission_file_", 0},
        {"Anna Berg - 2024-01-05", 0},
        {"anna berg.txt", 0},
        {"Anna Bergmann", -1},  // another name that starts alike
        {"Ann_77", 1},
        {"Annabel", -1},
        {"JÜRGEN MÜLLER_9", 2},
        {"Ben", 3},
        {"Benedikt", -1},
        {"Chloe", -1},
    };
    for (const auto& c : cases) EXPECT_EQ(Roster::matchOf(roster, c.entry), c.match) << c.entry;
    EXPECT_EQ(Roster::folded(" ÀÉÎÕÜ ĀĞŁŽ ΣΩ ДЖ Ǆ "), "àéîõü āğłž σω дж Ǆ");
}

}  // namespace
