// The tool writes the very bytes the window writes for the same terms, N, fs and settings.
#include <gtest/gtest.h>

#include <QLocale>
#include <QTemporaryDir>
#include <random>

#include "support/cli_fixture.h"
#include "locale/qt_number_settings.h"
#include "support/window_fixture.h"

namespace {

using fixtures::runCli;

// Locales of three kinds: a point, a comma, and a comma with no-break spaces between the groups,
// which the equation box would turn into plain blanks.
const char* const kLocales[] = {"en_US", "de_DE", "ru_RU"};

// Puts the same input through the window and the tool. Both write a file of the same name, so the
// tool gets a directory of its own and neither overwrites the other's.
class ToolAndWindow : public WindowTest {
protected:
    void openWindowIn(const char* locale)
    {
        openWindow(dir_.path(), Locale::numberSettingsFrom(QLocale(QString::fromLatin1(locale))));
    }

    // The tool's run into a directory of its own; its listing comes back.
    std::string runTool(QStringList arguments, const char* locale)
    {
        // The list came by value, so the caller's arguments stay without these two options.
        arguments << "--locale" << locale << "--out" << toolDir_.path();
        const auto outcome = runCli(arguments);
        EXPECT_EQ(outcome.status, 0) << outcome.err;
        EXPECT_EQ(outcome.err, "");
        return outcome.out;
    }

    std::string toolFile() const { return fixtures::readBytes(toolDir_.filePath(" txtDFT.txt").toStdString()); }
    // A missing window file turns into a text of its own, so it cannot pass for an empty tool
    // file.
    std::string windowFile() const { return resultFile().value_or("(no file)").toStdString(); }

    QTemporaryDir toolDir_;
};

// The ru_RU rounds cover no-break spaces only while Qt's locale data groups with them; this fails
// if that data changes.
TEST_F(ToolAndWindow, TheNoBreakSpaceLocaleGroupsWithIt)
{
    EXPECT_EQ(Locale::numberSettingsFrom(QLocale(QStringLiteral("ru_RU"))).groupSeparator, "\u00a0");
}

TEST_F(ToolAndWindow, TheFourSamplesGiveTheSameFile)
{
    for (const char* locale : kLocales) {
        openWindowIn(locale);
        for (int i = 1; i <= 4; ++i) {
            // The menu entry writes the window's file by itself, so no domain button is pressed
            // before the comparison.
            choose(QStringLiteral("mnuSample%1").arg(i));
            (void)runTool({"--sample", QString::number(i), "--time", "--quiet"}, locale);
            EXPECT_EQ(toolFile(), windowFile()) << locale << ", sample " << i;
        }
    }
    EXPECT_TRUE(messages_.empty());
}

// A number as a teacher would type it: up to three decimals, sometimes negative.
QString typedNumber(std::mt19937& random, const std::string& decimalSeparator, bool positive)
{
    std::uniform_int_distribution<int> whole(0, 40);
    std::uniform_int_distribution<int> fraction(0, 999);
    std::uniform_int_distribution<int> coin(0, 3);
    // Adding 1 gives 1 to 41 and never 0, which would not do as a period or as fs.
    QString text = QString::number(whole(random) + 1);
    if (coin(random) > 1) {
        // The fraction gets no leading zeros: 7 after a 12 makes "12.7", not "12.007".
        text += QString::fromStdString(decimalSeparator) + QString::number(fraction(random));
    }
    if (!positive && coin(random) == 0) {
        text.prepend('-');
    }
    return text;
}

TEST_F(ToolAndWindow, RandomTablesGiveTheSameFileAndListing)
{
    // With a fixed seed the engine yields the same sequence in every run, so a failing table comes
    // back.
    std::mt19937 random(11);
    const char* const kinds[] = {"cos", "sin", "dc"};
    std::uniform_int_distribution<int> kind(0, 2);
    std::uniform_int_distribution<int> termCount(1, 5);
    // N may be 0 here, and both sides have to take it without a message.
    std::uniform_int_distribution<int> sampleCount(0, 40);
    for (const char* locale : kLocales) {
        const std::string separator = Locale::numberSettingsFrom(QLocale(QString::fromLatin1(locale))).decimalSeparator;
        for (int table = 0; table < 3; ++table) {
            openWindowIn(locale);
            QStringList arguments;
            // The number of terms is drawn once, when the loop starts, and then counted down.
            for (int t = termCount(random); t > 0; --t) {
                const int k = kind(random);
                const QString magnitude = typedNumber(random, separator, false);
                const QString period = typedNumber(random, separator, true);
                type("txtMagnitude", magnitude);
                type("txtPeriod", period);
                // One index picks the option button here and the tool's word below, so kinds must
                // keep the order of the buttons: 0 cos, 1 sin, 2 dc.
                click(QStringLiteral("optFunction%1").arg(k));
                click("cmdAdd");
                arguments << "--term" << QStringLiteral("%1:%2:%3").arg(kinds[k], magnitude, period);
            }
            const QString n = QString::number(sampleCount(random));
            const QString fs = typedNumber(random, separator, true);
            type("txtNoOfSample", n);
            type("txtSamplingFrequency", fs);
            // Tables 0 and 2 run in the time domain, table 1 in the frequency domain.
            const bool time = table % 2 == 0;
            click(time ? "cmdTimeDomain" : "cmdFrequencyDomain");
            arguments << "--samples" << n << "--fs" << fs << (time ? "--time" : "--frequency");

            const std::string listing = runTool(arguments, locale);
            EXPECT_EQ(toolFile(), windowFile()) << locale << ": " << arguments.join(' ').toStdString();
            // The tool ends its listing with a line feed that the text box does not have.
            EXPECT_EQ(listing, text("txtResponse").toStdString() + "\n") << locale;
        }
    }
    // The part after << runs only when the check fails, and then there is a first message to read.
    EXPECT_TRUE(messages_.empty()) << messages_.front().text.toStdString();
}

}  // namespace
