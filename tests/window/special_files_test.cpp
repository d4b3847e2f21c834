// Files that are not regular files (an endless device, a FIFO without a writer, a folder), given to
// either program where it reads a signal: refused at once with the reason, nothing changed.
#include <QFile>
#include <QTest>

#include "cli_fixture.h"
#include "signal/terms.h"
#include "window_fixture.h"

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

}  // namespace
