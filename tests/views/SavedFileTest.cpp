// Saving a picture: the file replaced only once complete, and a failure that names the file and its cause.
#include "Colours.h"
#include "FileProbe.h"
#include "FileSizeLimit.h"
#include "ImageProbe.h"
#include "QStringPrinting.h"
#include "SavedFile.h"
#include "SurfacePicture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>

namespace {

// A white picture of 100 × 50 pixels whose scale counts in pixels.
class SavedPicture : public testing::Test {
protected:
    SavedPicture()
    {
        picture.fit(QSize(100, 50), 1);
        picture.setScale(0, 0, 100, 50);
    }

    SurfacePicture picture;
};

TEST_F(SavedPicture, SavesItsPictureAsABmpFile)
{
    const QTemporaryDir folder;
    const QString path = folder.filePath("picture.bmp");
    picture.setDrawWidth(3);
    picture.line(0, 0, 100, 50, Red);
    picture.point(80, 10, Blue);
    QString error;
    ASSERT_TRUE(SaveImage(picture.image(), path, "bmp", error)) << error.toStdString();
    EXPECT_EQ(ReadBmp(path), picture.image());
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"picture.bmp"});
}

TEST_F(SavedPicture, ASecondSaveReplacesTheFirst)
{
    const QTemporaryDir folder;
    const QString path = folder.filePath("picture.bmp");
    QString error;
    picture.point(10, 10, Red);
    ASSERT_TRUE(SaveImage(picture.image(), path, "bmp", error)) << error.toStdString();
    picture.clear();
    picture.point(20, 20, Blue);
    ASSERT_TRUE(SaveImage(picture.image(), path, "bmp", error)) << error.toStdString();
    const QImage saved = ReadBmp(path);
    EXPECT_EQ(saved, picture.image());
    EXPECT_EQ(CountPixels(saved, Red), 0);
}

// Sets up what stands in a folder and returns the file name to save to; the save must fail.
struct FailedSave {
    std::string name;
    std::function<QString(const QDir&)> prepare;
    bool diskFull;
};

void PrintTo(const FailedSave& c, std::ostream* os)
{
    *os << c.name;
}

class FailedSaves : public SavedPicture, public testing::WithParamInterface<FailedSave> {};

TEST_P(FailedSaves, ReportTheFileAndLeaveWhatStoodThere)
{
    const QTemporaryDir folder;
    const QString path = GetParam().prepare(QDir(folder.path()));
    const std::map<QString, QByteArray> before = Snapshot(folder.path());
    picture.point(10, 10, Red);

    QString error;
    bool saved = true;
    if (GetParam().diskFull) {
        const FileSizeLimit limit;
        saved = SaveImage(picture.image(), path, "bmp", error);
    } else {
        saved = SaveImage(picture.image(), path, "bmp", error);
    }
    EXPECT_FALSE(saved);
    EXPECT_TRUE(error.contains(path)) << error.toStdString();
    EXPECT_EQ(Snapshot(folder.path()), before);
}

INSTANTIATE_TEST_SUITE_P(
    Obstacles, FailedSaves,
    testing::Values(FailedSave{"FolderAtTheFileName",
                               [](const QDir& dir) {
                                   dir.mkdir("picture.bmp");
                                   QFile kept(dir.filePath("picture.bmp/kept.txt"));
                                   kept.open(QIODevice::WriteOnly);
                                   kept.write("kept");
                                   return dir.filePath("picture.bmp");
                               },
                               false},
                    FailedSave{"MissingFolder",
                               [](const QDir& dir) { return dir.filePath("missing/picture.bmp"); }, false},
                    FailedSave{"DiskFullOverAnEarlierFile",
                               [](const QDir& dir) {
                                   QFile earlier(dir.filePath("picture.bmp"));
                                   earlier.open(QIODevice::WriteOnly);
                                   earlier.write("an earlier picture");
                                   return dir.filePath("picture.bmp");
                               },
                               true}),
    [](const testing::TestParamInfo<FailedSave>& info) { return info.param.name; });

QString CauseText(int errorNumber)
{
    return QString::fromLocal8Bit(std::strerror(errorNumber));
}

// A graph-sized picture: its file is far larger than the buffers between a writer and the disk.
class LargePicture : public testing::Test {
protected:
    LargePicture()
    {
        picture.fit(QSize(600, 230), 1);
        picture.setScale(0, 0, 600, 230);
        picture.line(0, 0, 600, 230, Red);
    }

    SurfacePicture picture;
};

// A write cut short by a full disk or by the file-size limit still tells why, and the earlier file stays.
TEST_F(LargePicture, FileSizeLimitIsReportedAsTheCause)
{
    const QTemporaryDir folder;
    const QString path = folder.filePath("picture.bmp");
    QFile earlier(path);
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.write("an earlier picture");
    earlier.close();
    const std::map<QString, QByteArray> before = Snapshot(folder.path());

    QString error;
    bool saved = true;
    {
        const FileSizeLimit limit;
        saved = SaveImage(picture.image(), path, "bmp", error);
    }
    EXPECT_FALSE(saved);
    EXPECT_TRUE(error.contains(path)) << error.toStdString();
    EXPECT_TRUE(error.contains(CauseText(EFBIG))) << error.toStdString();
    EXPECT_EQ(Snapshot(folder.path()), before);
}

// What a save in another process did.
struct SaveOutcome {
    bool saved = false;
    QString error;
};

// Saves in a child process as a user who may not create files in folder: this user where the folder forbids
// it, or, where this is root and may write anywhere, the user "nobody". The child checks that premise first.
SaveOutcome SaveAsUserWhoCannotWriteInto(const QString& folder, const QImage& picture, const QString& path)
{
    enum ChildExit { Saved, NotSaved, NoOtherUser, FolderWritable };
    const passwd* const nobody = getpwnam("nobody");
    const std::optional<std::pair<uid_t, gid_t>> otherUser =
        nobody != nullptr ? std::optional(std::pair(nobody->pw_uid, nobody->pw_gid)) : std::nullopt;
    int channel[2];
    if (pipe(channel) != 0) {
        ADD_FAILURE() << "no pipe";
        return {};
    }
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        if (geteuid() == 0 && (!otherUser || setgroups(0, nullptr) != 0 || setgid(otherUser->second) != 0 ||
                               setuid(otherUser->first) != 0)) {
            _exit(NoOtherUser);
        }
        if (access(QFile::encodeName(folder).constData(), W_OK) == 0) {
            _exit(FolderWritable);
        }
        QString error;
        const bool saved = SaveImage(picture, path, "bmp", error);
        const QByteArray text = error.toUtf8();
        if (write(channel[1], text.constData(), text.size()) < 0) {
            _exit(NotSaved);
        }
        _exit(saved ? Saved : NotSaved);
    }
    close(channel[1]);
    QByteArray text;
    char chunk[1024];
    for (ssize_t count; (count = read(channel[0], chunk, sizeof chunk)) > 0;) {
        text.append(chunk, count);
    }
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    const int exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    EXPECT_NE(exitCode, NoOtherUser) << "no user without root's rights to save as";
    EXPECT_NE(exitCode, FolderWritable) << "the saving user may write into " << folder.toStdString();
    EXPECT_TRUE(exitCode == Saved || exitCode == NotSaved) << "the saving process ended with " << status;
    return {exitCode == Saved, QString::fromUtf8(text)};
}

// A full disk, for real: every write to /dev/full fails for want of space. Nobody but root may create files
// in /dev, so the save cannot make its temporary file there and writes to the device itself.
TEST_F(LargePicture, FullDiskIsReportedAsTheCause)
{
    const SaveOutcome outcome = SaveAsUserWhoCannotWriteInto("/dev", picture.image(), "/dev/full");
    EXPECT_FALSE(outcome.saved);
    EXPECT_TRUE(outcome.error.contains("/dev/full")) << outcome.error.toStdString();
    EXPECT_TRUE(outcome.error.contains(CauseText(ENOSPC))) << outcome.error.toStdString();
}

// A folder that its users may read but not write, holding perhaps a picture.bmp with the given permissions.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(std::optional<QFile::Permissions> filePermissions)
    {
        const QFile::Permissions readAndEnter = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup |
                                                QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
        // Another user must be able to reach the folder inside the private temporary one.
        QFile::setPermissions(root_.path(), readAndEnter | QFile::WriteOwner);
        QDir(root_.path()).mkdir("shared");
        if (filePermissions) {
            QFile file(filePath());
            file.open(QIODevice::WriteOnly);
            file.write("an earlier picture");
            file.close();
            file.setPermissions(*filePermissions);
        }
        QFile::setPermissions(path(), readAndEnter);
    }
    // Lets the temporary folder be removed by a user other than root.
    ~ReadOnlyFolder()
    {
        QFile::setPermissions(path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    QString path() const { return root_.filePath("shared"); }
    QString filePath() const { return root_.filePath("shared/picture.bmp"); }

private:
    QTemporaryDir root_;
};

const QFile::Permissions EveryoneWrites = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                          QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;
const QFile::Permissions EveryoneReads = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;

// Where the user may write the file but not create one beside it, the file cannot be replaced safely: it is
// kept byte for byte, and the reason says why, even where a full disk would have cut a write over it short.
TEST_F(LargePicture, KeepsAWritableFileInAFolderTheUserCannotWrite)
{
    const ReadOnlyFolder folder(EveryoneWrites);
    const std::map<QString, QByteArray> before = Snapshot(folder.path());
    for (const bool diskFull : {false, true}) {
        SCOPED_TRACE(diskFull ? "with a file-size limit" : "without a limit");
        std::optional<FileSizeLimit> limit;
        if (diskFull) {
            limit.emplace();
        }
        const SaveOutcome outcome =
            SaveAsUserWhoCannotWriteInto(folder.path(), picture.image(), folder.filePath());
        limit.reset();
        EXPECT_FALSE(outcome.saved);
        EXPECT_TRUE(outcome.error.contains(folder.filePath())) << outcome.error.toStdString();
        EXPECT_TRUE(outcome.error.contains(
            QString("the folder %1 cannot be written, so the file cannot be replaced safely")
                .arg(folder.path())))
            << outcome.error.toStdString();
        EXPECT_EQ(Snapshot(folder.path()), before);
    }
}

// Nor is a new file made there, or one the user may not write replaced: the save fails and nothing changes.
TEST_F(SavedPicture, SaveInAFolderTheUserCannotWriteFailsWithoutAFileToo)
{
    const std::pair<const char*, std::optional<QFile::Permissions>> cases[] = {
        {"NoFile", std::nullopt}, {"ReadOnlyFile", EveryoneReads}};
    for (const auto& [name, permissions] : cases) {
        SCOPED_TRACE(name);
        const ReadOnlyFolder folder(permissions);
        const std::map<QString, QByteArray> before = Snapshot(folder.path());
        const SaveOutcome outcome =
            SaveAsUserWhoCannotWriteInto(folder.path(), picture.image(), folder.filePath());
        EXPECT_FALSE(outcome.saved);
        EXPECT_TRUE(outcome.error.contains(folder.filePath())) << outcome.error.toStdString();
        EXPECT_EQ(Snapshot(folder.path()), before);
    }
}

}  // namespace
