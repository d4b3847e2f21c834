/*
 * Checks how a QLocale becomes the NumberSettings that number texts are made with. One
 * parameterised test runs over the LocaleCase rows listed below it and compares separators and
 * group sizes; a last test formats a number to show that the settings take effect.
 */
#include <ostream>
#include <gtest/gtest.h>

#include "locale/qt_number_settings.h"

namespace {

struct LocaleCase {
    QLocale::Language language;
    QLocale::Territory territory;
    bool omitGroups;
    std::string decimalSeparator;
    std::string groupSeparator;
    // Digits per group, counted from the decimal separator outwards: {3, 2} gives 12,34,567. Empty
    // means no grouping.
    std::vector<int> groupSizes;
};

// GoogleTest finds this by its name and argument type, so it must stay in the namespace of
// LocaleCase; it makes a failure name the locale.
void PrintTo(const LocaleCase& c, std::ostream* out)
{
    *out << QLocale(c.language, c.territory).name().toStdString() << (c.omitGroups ? " without groups" : "");
}

class NumberSettingsFrom : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(NumberSettingsFrom, ReadsTheSeparatorsAndGroupsOfTheLocale)
{
    const LocaleCase& c = GetParam();
    QLocale locale(c.language, c.territory);
    if (c.omitGroups) {
        // Only the group sizes become empty; the group separator is still expected to be the
        // comma.
        locale.setNumberOptions(QLocale::OmitGroupSeparator);
    }

    const NumberText::NumberSettings settings = Locale::numberSettingsFrom(locale);

    EXPECT_EQ(settings.decimalSeparator, c.decimalSeparator);
    EXPECT_EQ(settings.groupSeparator, c.groupSeparator);
    EXPECT_EQ(settings.groupSizes, c.groupSizes);
    EXPECT_TRUE(settings.leadingZero);
    EXPECT_EQ(settings.negativeForm, NumberText::NegativeForm::leadingMinus);
}

// The French group separator, U+202F, takes three bytes in UTF-8, so a single char could not hold
// it.
INSTANTIATE_TEST_SUITE_P(
    Locales, NumberSettingsFrom,
    ::testing::Values(LocaleCase{QLocale::English, QLocale::UnitedStates, false, ".", ",", {3}},
                      LocaleCase{QLocale::German, QLocale::Germany, false, ",", ".", {3}},
                      LocaleCase{QLocale::French, QLocale::France, false, ",", "\u202f", {3}},
                      LocaleCase{QLocale::Turkish, QLocale::Turkey, false, ",", ".", {3}},
                      LocaleCase{QLocale::English, QLocale::India, false, ".", ",", {3, 2}},
                      LocaleCase{QLocale::English, QLocale::UnitedStates, true, ".", ",", {}}));

// The window's texts follow the settings it is given.
TEST(NumberSettingsFrom, GermanSettingsReachTheNumberTexts)
{
    const NumberText::NumberSettings settings = Locale::numberSettingsFrom(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(NumberText::formatFixed(1234.5, 2, settings), "1.234,50");
}

}  // namespace
