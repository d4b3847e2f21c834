// The result file's header is the equation of the table whose values follow, on one line, so that
// the window's Open and the tool's --check read every file the window writes.
#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QTest>

#include "support/cli_fixture.h"
#include "support/window_fixture.h"

namespace {

using ResultHeader = WindowTest;

// The tool's verdict on the window's result file.
std::string checked(const QString& path)
{
    const auto outcome = fixtures::runCli({"--check", path});
    return std::to_string(outcome.status) + " " + outcome.out + outcome.err;
}

// An edit of the box that was not taken stays in the box, and the file says what was analysed.
TEST_F(ResultHeader, AnEditNotTakenStaysInTheBoxAndStaysOutOfTheFile)
{
    choose("mnuSample2");
    const auto sample2 = resultFile();
    auto* box = control<QPlainTextEdit>("txtEquation");
    box->setFocus();
    box->setPlainText(QString::fromUtf8("5COS(2πn/3)"));
    click("cmdTimeDomain");

    EXPECT_EQ(text("txtEquation"), QString::fromUtf8("5COS(2πn/3)"));
    ASSERT_TRUE(resultFile());
    EXPECT_EQ(*resultFile(), *sample2) << "Sample2's values under Sample2's equation";
    EXPECT_EQ(checked(resultPath()), "0 identical\n");
}

// Enter takes the box's text as the equation; line breaks pasted into it are read as spaces. The
// file's first line stays one line and both programs read the file back.
TEST_F(ResultHeader, EnterTakesTheEquationAndPastedLineBreaksAreSpaces)
{
    type("txtNoOfSample", "10");
    type("txtSamplingFrequency", "5");
    auto* box = control<QPlainTextEdit>("txtEquation");
    box->setFocus();
    QApplication::clipboard()->setText(QString::fromUtf8("1 +\n2COS(2πn/4)\r\n+ 1SIN(2πn/8)"));
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Return);

    EXPECT_EQ(text("txtEquation"), QString::fromUtf8("1 + 2COS(2πn/4) + 1SIN(2πn/8)"));
    EXPECT_EQ(state().inputTerm, 3);
    click("cmdTimeDomain");
    const auto file = resultFile();
    ASSERT_TRUE(file);
    EXPECT_TRUE(
        file->startsWith(QByteArray("Equation : 1 + 2COS(2πn/4) + 1SIN(2πn/8)\r\nsampling Frequency: 5\r\n")));
    EXPECT_EQ(checked(resultPath()), "0 identical\n");

    choose("mnuClearEquation");
    answerFileDialog(resultPath());
    QTest::keyClick(window_.get(), Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(text("txtEquation"), QString::fromUtf8("1 + 2COS(2πn/4) + 1SIN(2πn/8)"));
    EXPECT_EQ(state().inputTerm, 3);

    // Enter on a text that does not read says why and leaves the box as it is.
    box->setFocus();
    box->setPlainText(QStringLiteral("1 + two"));
    QTest::keyClick(box, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(text("txtEquation"), QStringLiteral("1 + two"));
    EXPECT_EQ(state().inputTerm, 3);
    EXPECT_EQ(messages_.size(), 1u);
}

}  // namespace
