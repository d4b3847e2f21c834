// The tool's outputs (the result file and the CSV) are all looked at before the first is written:
// a refused command leaves the folder as it was and names the output and the real reason.
#include <QDir>
#include <QFile>

#include "support/cli_fixture.h"

namespace {

using fixtures::CliTest;
using fixtures::runCli;

// Gives the path in the file system's own bytes, the form in which the expected messages below are
// put together.
std::string local(const QString& path) { return QFile::encodeName(path).toStdString(); }

struct RefusedOutput {
    const char* what;
    QStringList arguments;  // {dir} stands for the test's directory
    // Compared in full, not searched for, so a change in wording breaks the case.
    std::string says;       // the one line on standard error after "karvex-fourier-cli: "
};

// Adds a snapshot of the test's directory, so that one comparison shows a file changed, added or
// removed.
class RefusedOutputs : public CliTest {
protected:
    // Every entry of the directory with its bytes.
    std::map<std::string, std::string> contents() const
    {
        // Keyed by name, so two snapshots compare equal whatever order the directory lists its
        // entries in.
        std::map<std::string, std::string> all;
        for (const QFileInfo& entry : QDir(dir_.path()).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
            QFile file(entry.filePath());
            // A folder counts only by its presence; what lies inside it is not compared. A file
            // that cannot be opened is marked "?".
            all[entry.fileName().toStdString()] =
                entry.isDir() ? "<folder>" : (file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : "?");
        }
        return all;
    }
};

TEST_F(RefusedOutputs, WriteNoFileAndSayWhy)
{
    // An earlier result file is in place, so a run that wrote it before finding fault with the CSV
    // would show up in the snapshot.
    fixtures::writeBytes(local(resultPath()), "earlier\r\n");
    QDir(dir_.path()).mkdir(QStringLiteral("tables"));
    fixtures::writeBytes(local(dir_.filePath(QStringLiteral("signal.terms"))), "cos:2:4\n");
    const std::string dir = local(dir_.path());
    // The path is quoted as typed, "./" included, though the file is recognised under its other
    // spelling. /dev/full is a Linux device that opens normally and fails on writing, so this case
    // also needs the result file left alone after a late failure.
    const RefusedOutput cases[] = {
        {"a folder as the CSV", {"--csv", "{dir}/tables"},
         "--csv \"" + dir + "/tables\": cannot write \"" + dir + "/tables\": it is a folder, not a file."},
        {"a CSV in a folder that takes no new files", {"--csv", "/proc/x.csv"},
         "--csv \"/proc/x.csv\": cannot write \"/proc/x.csv\": the folder /proc does not take new files."},
        {"the result file as the CSV", {"--csv", "{dir}/./ txtDFT.txt"},
         "--csv \"" + dir + "/./ txtDFT.txt\": cannot write \"" + dir + "/./ txtDFT.txt\": it is the same file as " +
             dir + "/ txtDFT.txt."},
        {"a CSV in a folder that is not there", {"--csv", "{dir}/none/x.csv"},
         "--csv \"" + dir + "/none/x.csv\": cannot write \"" + dir + "/none/x.csv\": No such file or directory."},
        {"a full device as the CSV", {"--csv", "/dev/full"},
         "--csv \"/dev/full\": cannot write \"/dev/full\": No space left on device."},
        {"the terms file read as the CSV", {"--terms-file", "{dir}/signal.terms", "--csv", "{dir}/./signal.terms"},
         "--csv \"" + dir + "/./signal.terms\": cannot write \"" + dir +
             "/./signal.terms\": it is a file the command reads."},
    };
    // Taken once for all cases: something left behind by one would fail the later ones too.
    const auto before = contents();
    for (const RefusedOutput& c : cases) {
        // A complete command in itself, so the refusal can come only from what the case adds.
        QStringList arguments = {"--sample", "1", "--frequency", "--out", dir_.path()};
        for (const QString& a : c.arguments) arguments << QString(a).replace(QLatin1String("{dir}"), dir_.path());
        const auto outcome = runCli(arguments);
        EXPECT_EQ(outcome.status, 2) << c.what;
        EXPECT_EQ(outcome.err, "karvex-fourier-cli: " + c.says + "\n") << c.what;
        EXPECT_EQ(outcome.out, "") << c.what;
        EXPECT_EQ(contents(), before) << c.what;
    }
}

// The result file never takes the place of the terms file it was made from.
TEST_F(CliTest, TheResultFileNeverReplacesTheTermsFileRead)
{
    // The terms file sits exactly where --out would put the result file.
    const QString terms = resultPath();
    // Terms, N and fs are all valid, which leaves the clash of the two paths as the reason to
    // refuse.
    fixtures::writeBytes(local(terms), "cos:2:4\nsamples:8\nfs:2\n");
    const auto outcome = runCli({"--terms-file", terms, "--time", "--out", dir_.path()});
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.err, "karvex-fourier-cli: --out \"" + local(dir_.path()) + "\": cannot write \"" + local(terms) +
                               "\": it is a file the command reads.\n");
    EXPECT_EQ(fixtures::readBytes(local(terms)), "cos:2:4\nsamples:8\nfs:2\n");
}

TEST_F(CliTest, AFolderThatTakesNoNewFilesIsNamedAsSuch)
{
    // /proc exists and can be listed, so the message has to say more than that a folder is
    // missing.
    const auto outcome = runCli({"--sample", "1", "--time", "--out", "/proc"});
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.err, "karvex-fourier-cli: --out \"/proc\": cannot write \"/proc/ txtDFT.txt\": the folder /proc "
                           "does not take new files.\n");
}

}  // namespace
