// A run whose result file cannot be written: the window says so, still shows the run, keeps the
// earlier file whole, and writes the file again once it can.
#include <QDir>
#include <QLineEdit>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <ostream>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "support/window_fixture.h"

namespace {

enum class Fault { readOnlyDirectory, fileSizeLimit };

struct FaultCase {
    const char* name;
    Fault fault;
};

void PrintTo(const FaultCase& c, std::ostream* out) { *out << c.name; }

class FailedWrite : public WindowTest, public ::testing::WithParamInterface<FaultCase> {
protected:
    void SetUp() override
    {
        appDir_ = dir_.filePath(QStringLiteral("app"));
        ASSERT_TRUE(QDir().mkpath(appDir_));
    }

    void TearDown() override
    {
        liftFault();
        if (mounted_) {
            ::umount2(QFile::encodeName(appDir_).constData(), MNT_DETACH);
        }
    }

    // The directory is put on a tmpfs of its own before the window writes there, so that root can
    // later make it read-only; root ignores a directory's permissions. The mount lives in a mount
    // namespace of this thread's own, which the writes of the window (on this thread) see.
    std::string prepare(Fault fault)
    {
        if (fault != Fault::readOnlyDirectory || ::geteuid() != 0) return {};
        if (::unshare(CLONE_NEWNS) != 0) return std::string("no mount namespace of its own: ") + std::strerror(errno);
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
            return std::string("cannot make the mounts private: ") + std::strerror(errno);
        }
        if (::mount("tmpfs", QFile::encodeName(appDir_).constData(), "tmpfs", 0, "size=1m") != 0) {
            return std::string("cannot mount a tmpfs: ") + std::strerror(errno);
        }
        mounted_ = true;
        return {};
    }

    // Returns the reason that the failure has to name.
    std::string makeFault(Fault fault)
    {
        const QByteArray path = QFile::encodeName(appDir_);
        switch (fault) {
        case Fault::readOnlyDirectory:
            if (mounted_) {
                EXPECT_EQ(::mount(nullptr, path.constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0)
                    << std::strerror(errno);
                return std::strerror(EROFS);
            }
            EXPECT_EQ(::chmod(path.constData(), 0555), 0) << std::strerror(errno);
            return std::strerror(EACCES);
        case Fault::fileSizeLimit: {
            // Past the limit a write fails with EFBIG instead of killing the process.
            std::signal(SIGXFSZ, SIG_IGN);
            EXPECT_EQ(::getrlimit(RLIMIT_FSIZE, &savedLimit_), 0);
            limited_ = true;
            const rlimit limit{1024, savedLimit_.rlim_max};
            EXPECT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0) << std::strerror(errno);
            return std::strerror(EFBIG);
        }
        }
        return {};
    }

    void liftFault()
    {
        const QByteArray path = QFile::encodeName(appDir_);
        if (limited_) {
            ::setrlimit(RLIMIT_FSIZE, &savedLimit_);
            std::signal(SIGXFSZ, SIG_DFL);
            limited_ = false;
        }
        if (mounted_) {
            ::mount(nullptr, path.constData(), nullptr, MS_REMOUNT, nullptr);
        } else {
            ::chmod(path.constData(), 0755);
        }
    }

    QStringList filesInDirectory() const
    {
        return QDir(appDir_).entryList(QDir::Files | QDir::Hidden | QDir::System);
    }

    QString appDir_;
    bool mounted_ = false;
    bool limited_ = false;
    rlimit savedLimit_{};
};

TEST_P(FailedWrite, SaysWhyKeepsTheEarlierFileAndGoesOn)
{
    const FaultCase& c = GetParam();
    const std::string problem = prepare(c.fault);
    if (!problem.empty()) {
        GTEST_SKIP() << "cannot make the directory read-only here: " << problem;
    }
    openWindow(appDir_);
    click("cmdAdd");
    click("cmdTimeDomain");
    const std::optional<QByteArray> earlier = resultFile();
    ASSERT_TRUE(earlier.has_value());
    ASSERT_TRUE(messages_.empty());

    const std::string reason = makeFault(c.fault);
    // Two hundred samples make a file larger than the file size limit.
    type("txtNoOfSample", "200");
    click("cmdTimeDomain");
    liftFault();

    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0].icon, QMessageBox::Warning);
    EXPECT_TRUE(messages_[0].text.contains(QDir::toNativeSeparators(resultPath()))) << messages_[0].text.toStdString();
    EXPECT_TRUE(messages_[0].text.contains(QString::fromStdString(reason))) << messages_[0].text.toStdString();
    EXPECT_EQ(state().noOfSample, 200);  // the run itself stands, and is shown
    EXPECT_TRUE(text("txtResponse").startsWith(" x[n] = { 2.00 , "));
    EXPECT_EQ(plotLines().size(), 200u);
    EXPECT_EQ(resultFile(), earlier);
    EXPECT_EQ(filesInDirectory(), QStringList{" txtDFT.txt"}) << "a temporary file was left behind";

    click("cmdFrequencyDomain");

    EXPECT_EQ(messages_.size(), 1u);
    const std::optional<QByteArray> now = resultFile();
    ASSERT_TRUE(now.has_value());
    EXPECT_EQ(now->count("\r\n"), 7 + 2 * 200);
    EXPECT_TRUE(now->contains("\r\nNo of sample : 200\r\n"));
    EXPECT_EQ(filesInDirectory(), QStringList{" txtDFT.txt"});
}

INSTANTIATE_TEST_SUITE_P(Faults, FailedWrite,
                         ::testing::Values(FaultCase{"ReadOnlyDirectory", Fault::readOnlyDirectory},
                                           FaultCase{"FileSizeLimit", Fault::fileSizeLimit}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
