// Files that are not regular files (an endless device, a FIFO without a writer, a folder), given to
// either program where it reads a signal: refused at once with the reason, nothing changed. And a
// device as a file to write.
#include <QFile>
#include <QTest>

#include "support/cli_fixture.h"
#include "signal/terms.h"
#include "support/window_fixture.h"

namespace {

using fixtures::CliTest;
using fixtures::runCli;

std::filesystem::path local(const QString& path) { return QFile::encodeName(path).toStdString(); }

TEST_F(CliTest, ATermsFileThatIsNoRegularFileIsRefusedWithItsReason)
{
    for (const auto& special : fixtures::specialFiles(local(dir_.path()))) {
        const QString name = QFile::decodeName(special.path.c_str());
        const auto outcome =
            runCli({"--terms-file", name, "--samples", "4", "--fs", "5", "--time", "--out", dir_.path()});
        EXPECT_EQ(outcome.status, 2) << name.toStdString();
        EXPECT_EQ(outcome.err, "karvex-fourier-cli: --terms-file \"" + name.toStdString() + "\": cannot be read: " +
                                   special.reason + ".\n");
        EXPECT_FALSE(QFile::exists(resultPath()));
    }
}

using SpecialFilesInTheWindow = WindowTest;

TEST_F(SpecialFilesInTheWindow, OpenRefusesThemAndKeepsTheSignal)
{
    choose("mnuSample2");
    const MainState before = state();
    const QString equation = text("txtEquation");
    for (const auto& special : fixtures::specialFiles(local(dir_.path()))) {
        const QString name = QFile::decodeName(special.path.c_str());
        messages_.clear();
        answerFileDialog(name);
        QTest::keyClick(window_.get(), Qt::Key_O, Qt::ControlModifier);
        ASSERT_EQ(messages_.size(), 1u) << name.toStdString();
        EXPECT_EQ(messages_[0].text, "The signal could not be read from " + name + ": " +
                                         QString::fromStdString(special.reason) + ".");
        expectSameState(state(), before);
        EXPECT_EQ(text("txtEquation"), equation);
    }
}

// A device chosen as the file to save to is written into, never replaced by a file; a full one
// says so.
TEST_F(SpecialFilesInTheWindow, SavingValuesToAFullDeviceSaysWhy)
{
    choose("mnuSample2");
    click("cmdTimeDomain");
    answerFileDialog(QStringLiteral("/dev/full"));
    chooseFromContextMenu("txtResponse", QString::fromUtf8("Save Values As\u2026"));
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0].text, "The values could not be written to /dev/full: No space left on device.");
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/full"));
}

}  // namespace
