// Where the result file goes when the program's folder cannot be written, and what the window says
// about it: Label7's tooltip names the file, the first file of a session in a fallback folder is
// announced once, and a fallback that fails too names both places.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <cerrno>
#include <cstring>

#include "support/window_fixture.h"

namespace {

const QString kCaption = QStringLiteral("The output data will be written to files txtDFT.txt");

class ResultFolder : public WindowTest {
protected:
    // A folder that does not exist cannot be written even by root, who may write into any folder
    // that does; it stands for an installed program's /usr/bin.
    QString programFolder() const { return dir_.filePath(QStringLiteral("usr/bin")); }
    QString home() const { return dir_.filePath(QStringLiteral("home")); }
    QString documents() const { return dir_.filePath(QStringLiteral("home/Documents")); }

    void useFolders(const QString& documentsFolder, const QString& homeFolder)
    {
        window_->setResultFolders({programFolder(), documentsFolder, homeFolder});
    }

    QLabel* label7() const { return control<QLabel>(QStringLiteral("Label7")); }
};

QString native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

TEST_F(ResultFolder, TooltipNamesTheFileInTheProgramsFolder)
{
    EXPECT_EQ(label7()->toolTip(), "The results are written to " + native(resultPath()));
    EXPECT_EQ(label7()->text(), kCaption);
}

TEST_F(ResultFolder, FirstFileInTheDocumentsFolderIsAnnouncedOnce)
{
    ASSERT_TRUE(QDir().mkpath(home()));
    useFolders(documents(), home());
    const QString file = native(documents() + QStringLiteral("/ txtDFT.txt"));
    const QString why = "the program's folder " + native(programFolder()) + " cannot be written";
    EXPECT_EQ(label7()->toolTip(), "The results are written to " + file + ", because " + why + ".");
    EXPECT_EQ(label7()->text(), kCaption);

    choose("mnuSample1");
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0].text,
              "The program's folder " + native(programFolder()) + " cannot be written, so the results were written to " +
                  file + " instead.");
    ASSERT_TRUE(QFile::exists(file));
    const qint64 firstSize = QFileInfo(file).size();

    choose("mnuSample2");
    click("cmdFrequencyDomain");
    EXPECT_EQ(messages_.size(), 1u) << "said once a session";
    EXPECT_NE(QFileInfo(file).size(), firstSize) << "the later runs rewrite the file";
    EXPECT_FALSE(QFile::exists(programFolder()));
}

TEST_F(ResultFolder, HomeFolderWhenTheDocumentsFolderCannotBeMade)
{
    ASSERT_TRUE(QDir().mkpath(home()));
    QFile blocker(dir_.filePath(QStringLiteral("home/file")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    useFolders(dir_.filePath(QStringLiteral("home/file/Documents")), home());

    choose("mnuSample1");
    const QString file = native(home() + QStringLiteral("/ txtDFT.txt"));
    EXPECT_TRUE(QFile::exists(file));
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_TRUE(messages_[0].text.contains(file)) << messages_[0].text.toStdString();
    EXPECT_TRUE(label7()->toolTip().contains(file));
}

TEST_F(ResultFolder, FallbackThatCannotBeWrittenNamesBothFolders)
{
    // No documents folder, and a home "folder" that is a plain file.
    QFile notAFolder(home());
    ASSERT_TRUE(notAFolder.open(QIODevice::WriteOnly));
    notAFolder.close();
    useFolders(QString(), home());

    for (int run = 0; run < 2; ++run) {
        choose("mnuSample1");
        ASSERT_EQ(messages_.size(), static_cast<std::size_t>(run + 1)) << "every failure is reported";
        EXPECT_EQ(messages_.back().icon, QMessageBox::Warning);
        EXPECT_EQ(messages_.back().text, "The program's folder " + native(programFolder()) +
                                             " cannot be written, and the results could not be written to " +
                                             native(home()) + "/ txtDFT.txt either: " +
                                             QString::fromLatin1(std::strerror(ENOTDIR)) + ".");
    }
    EXPECT_EQ(state().noOfSample, 20) << "the run itself is kept";
}

}  // namespace
