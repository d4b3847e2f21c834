#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QStringList>
#include <QTemporaryDir>
#include <sstream>
#include <string>

#include "support/file_fixture.h"
#include "cli/cli.h"

namespace fixtures {

struct CliOutcome {
    int status = -1;
    std::string out;
    std::string err;
};

// The tool run in-process with these arguments after its name.
inline CliOutcome runCli(const QStringList& arguments)
{
    std::ostringstream out;
    std::ostringstream err;
    const int status = Cli::run(QStringList{QStringLiteral("karvex-fourier-cli")} + arguments, out, err);
    return {status, out.str(), err.str()};
}

// A directory of the test's own for the tool's files.
class CliTest : public ::testing::Test {
protected:
    QString path(const QString& name) const { return dir_.filePath(name); }
    QString resultPath() const { return path(QStringLiteral(" txtDFT.txt")); }
    std::string resultFile() const { return readBytes(resultPath().toStdString()); }

    QTemporaryDir dir_;
};

}  // namespace fixtures
