/*
 * Checks that a file comes back as its exact bytes, that the size limit still admits a file of
 * exactly that size, and that a path which is no regular file is refused. The tests make their
 * paths in the fixture's folder or take ones the system provides, call readFile, and look at ok()
 * before touching the bytes or the error. An error carries a kind of refusal, a readable reason
 * and the path asked for.
 */
#include "files/file_reader.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "support/file_fixture.h"

namespace {

using FileReader::Refusal;

class FileReaderTest : public fixtures::TempDir {};

TEST_F(FileReaderTest, ReadsARegularFileWhole)
{
    fixtures::writeBytes(dir / "terms.txt", "cos:2:4\r\n");
    const auto bytes = FileReader::readFile(dir / "terms.txt");
    ASSERT_TRUE(bytes.ok());
    EXPECT_EQ(*bytes, "cos:2:4\r\n");
}

TEST_F(FileReaderTest, TakesAFileOfExactlyTheLimitAndRefusesOneByteMore)
{
    fixtures::writeBytes(dir / "at", std::string(100, 'x'));
    fixtures::writeBytes(dir / "over", std::string(101, 'x'));
    EXPECT_TRUE(FileReader::readFile(dir / "at", 100).ok());
    const auto over = FileReader::readFile(dir / "over", 100);
    ASSERT_FALSE(over.ok());
    EXPECT_EQ(over.error().refusal, Refusal::tooLarge);
}

TEST_F(FileReaderTest, RefusesASparseFileLargerThanTheLimitWithoutReadingIt)
{
    const auto path = dir / "sparse";
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT, 0600);
    ASSERT_GE(fd, 0);
    // Sets the length to 2147483648 bytes without writing any, so the test needs hardly any disk
    // space for a file far above the limit.
    ASSERT_EQ(::ftruncate(fd, off_t{2} * 1024 * 1024 * 1024), 0);
    ::close(fd);
    // No limit is passed here, so the default applies, which the reason below gives as 16 MiB.
    const auto read = FileReader::readFile(path);
    ASSERT_FALSE(read.ok());
    EXPECT_EQ(read.error().refusal, Refusal::tooLarge);
    EXPECT_EQ(read.error().reason, "it is larger than 16 MiB");
}

TEST_F(FileReaderTest, RefusesEverythingThatIsNotARegularFileWithoutBlocking)
{
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);  // no writer: a plain open would wait
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string socketPath = (dir / "socket").string();
    // Strictly less, because copy() adds no terminating zero: the byte left over is still zero
    // from address{}.
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    socketPath.copy(address.sun_path, socketPath.size());
    ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);

    const struct {
        std::filesystem::path path;
        Refusal refusal;
        std::string reason;
    } cases[] = {
        {dir, Refusal::folder, "it is a folder, not a file"},
        {dir / "fifo", Refusal::notRegular, "it is a FIFO (named pipe), not a file"},
        {dir / "socket", Refusal::notRegular, "it is a socket, not a file"},
        {"/dev/zero", Refusal::notRegular, "it is a device, not a file"},
        {"/dev/urandom", Refusal::notRegular, "it is a device, not a file"},
        {dir / "missing", Refusal::cannotOpen, "No such file or directory"},
    };
    for (const auto& c : cases) {
        const auto read = FileReader::readFile(c.path);
        ASSERT_FALSE(read.ok()) << c.path;
        EXPECT_EQ(read.error().refusal, c.refusal) << c.path;
        EXPECT_EQ(read.error().reason, c.reason) << c.path;
        EXPECT_EQ(read.error().path, c.path);
    }
    ::close(sock);
}

TEST_F(FileReaderTest, ReadsAFileThatReportsNoSize)
{
    // The kernel produces this text while it is read and reports a size of 0, so a reader that
    // relied on the reported size would return nothing.
    const auto maps = FileReader::readFile("/proc/self/maps");
    ASSERT_TRUE(maps.ok());
    EXPECT_FALSE(maps->empty());
}

}  // namespace
