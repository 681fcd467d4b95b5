#include "ActiveWindow.h"
#include "Colours.h"
#include "DrawingSurface.h"
#include "FileSizeLimit.h"
#include "ImageProbe.h"
#include "QStringPrinting.h"
#include "WaitUntil.h"

#include <QApplication>
#include <QBackingStore>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImageReader>
#include <QPixmap>
#include <QScreen>
#include <QTemporaryDir>
#include <QWindow>

#include <gtest/gtest.h>

#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <ostream>
#include <string>

namespace {

const QRgb Magenta = qRgb(255, 0, 255);

// A white surface whose inner area is 100 × 50 pixels and whose scale counts in pixels.
class PixelScaled : public testing::Test {
protected:
    PixelScaled()
    {
        surface.setTwipsGeometry(SurfaceWithInnerPixels(100, 50));
        surface.setScale(0, 0, 100, 50);
    }

    DrawingSurface surface;
};

TEST(SurfaceGeometry, KeepsTheTwipsAndSitsOnTheNearestPixels)
{
    DrawingSurface surface;
    const TwipRect geometry{2880, 5040, 7485, 3400};
    surface.setTwipsGeometry(geometry);
    EXPECT_EQ(surface.twipsGeometry(), geometry);
    EXPECT_EQ(surface.geometry(), QRect(192, 336, 499, 227));
    EXPECT_EQ(surface.contentsRect(), QRect(2, 2, 495, 223));
    EXPECT_EQ(surface.image().size(), QSize(495, 223));
}

TEST(SurfaceGeometry, PlacesChildrenRelativeToTheInnerArea)
{
    DrawingSurface surface;
    surface.setTwipsGeometry({2880, 0, 8800, 5000});
    QWidget speedFrame;
    surface.placeChildTwips(&speedFrame, {120, 4320, 4335, 615});
    EXPECT_EQ(speedFrame.parentWidget(), &surface);
    EXPECT_EQ(speedFrame.geometry(), QRect(10, 290, 289, 41));

    DrawingSurface inner(&surface);
    inner.setTwipsGeometry({150, 300, 1500, 750});
    EXPECT_EQ(inner.geometry(), QRect(12, 22, 100, 50));
}

TEST(SurfaceScale, CountsTwipsFromTheInnerTopLeftByDefault)
{
    DrawingSurface surface;
    surface.setTwipsGeometry(SurfaceWithInnerPixels(100, 50));
    surface.point(150, 300, Red);
    EXPECT_EQ(BoundsOf(surface.image(), Red), QRect(10, 20, 1, 1));
}

TEST(SurfaceScale, MapsTheGivenCornersOntoTheInnerArea)
{
    DrawingSurface surface;
    surface.setTwipsGeometry(SurfaceWithInnerPixels(100, 50));
    surface.setScale(0, 10, 100, 0);
    surface.point(25, 2, Red);  // y upwards: 2 of 10 above the bottom edge lies at row 40
    surface.point(0, 10, Blue);
    EXPECT_EQ(BoundsOf(surface.image(), Red), QRect(25, 40, 1, 1));
    EXPECT_EQ(BoundsOf(surface.image(), Blue), QRect(0, 0, 1, 1));
}

TEST_F(PixelScaled, DrawsDotsAsWideAsTheDrawWidth)
{
    surface.setDrawWidth(2);
    surface.point(20.3, 30.3, Red);
    EXPECT_EQ(BoundsOf(surface.image(), Red), QRect(19, 29, 2, 2));
    EXPECT_EQ(CountPixels(surface.image(), Red), 4);
}

TEST_F(PixelScaled, DrawsSolidLinesFromEndToEnd)
{
    surface.line(10.5, 20.5, 40.5, 20.5, Red);
    EXPECT_EQ(BoundsOf(surface.image(), Red), QRect(10, 20, 31, 1));
    EXPECT_EQ(CountPixels(surface.image(), Red), 31);
}

TEST_F(PixelScaled, DrawsWideLinesOverTheSamePixelsAsDotsAtTheirEnds)
{
    surface.setDrawWidth(2);
    surface.line(10.3, 5.3, 10.3, 40.3, Red);
    surface.point(10.3, 5.3, Blue);
    surface.point(10.3, 40.3, Blue);
    const QRect blue = BoundsOf(surface.image(), Blue);
    const QRect red = BoundsOf(surface.image(), Red);
    EXPECT_EQ(blue, QRect(9, 4, 2, 37));
    EXPECT_EQ(red, QRect(9, 6, 2, 33));
    EXPECT_EQ(CountPixels(surface.image(), Red), 66);
}

TEST_F(PixelScaled, DrawsDottedLinesWithGaps)
{
    surface.setDrawStyle(DrawStyle::Dotted);
    surface.line(0, 30.5, 100, 30.5, Red);
    const QImage& image = surface.image();
    EXPECT_EQ(CountPixels(image, Red), CountPixels(image, Red, QRect(0, 30, 100, 1)));
    EXPECT_EQ(CountPixels(image, Red), 50);
    for (int x = 1; x < 100; ++x) {
        EXPECT_FALSE(image.pixel(x - 1, 30) == Red && image.pixel(x, 30) == Red) << "at x = " << x;
    }
}

TEST_F(PixelScaled, ClearKeepsScaleDrawWidthAndStyle)
{
    surface.setScale(0, 10, 20, -10);
    surface.setDrawWidth(2);
    surface.setDrawStyle(DrawStyle::Dotted);
    surface.point(10, 5, Red);
    surface.clear();
    EXPECT_TRUE(HasOnlyColours(surface.image(), {White}));

    surface.point(10, 5, Red);
    EXPECT_EQ(BoundsOf(surface.image(), Red), QRect(49, 12, 2, 2));
    surface.line(0, -5, 20, -5, Blue);
    // Dotted at width 2: two pixels drawn, two left out.
    EXPECT_EQ(BoundsOf(surface.image(), Blue), QRect(0, 37, 98, 2));
    EXPECT_EQ(CountPixels(surface.image(), Blue), 100);
}

TEST_F(PixelScaled, OutlinesCirclesInBlackAndFillsThemWithTheFillColour)
{
    surface.setFillColor(QColor(BobCyan));
    surface.circle(50.5, 25.5, 10);
    const QImage& image = surface.image();
    EXPECT_EQ(image.pixel(50, 25), BobCyan);
    const QRect outline = BoundsOf(image, Black);
    // Qt's rasterization may place the outermost pixels one either way.
    EXPECT_NEAR(outline.left(), 40, 1);
    EXPECT_NEAR(outline.right(), 60, 1);
    EXPECT_NEAR(outline.top(), 15, 1);
    EXPECT_NEAR(outline.bottom(), 35, 1);
    EXPECT_TRUE(BoundsOf(image, BobCyan).adjusted(-1, -1, 1, 1) == outline);
    EXPECT_TRUE(HasOnlyColours(image, {White, Black, BobCyan}));

    // Without a fill colour the circle is hollow and its outline stays black, where it was.
    surface.clear();
    surface.setFillColor(QColor());
    surface.circle(50.5, 25.5, 10);
    EXPECT_EQ(surface.image().pixel(50, 25), White);
    EXPECT_EQ(BoundsOf(surface.image(), Black), outline);
    EXPECT_TRUE(HasOnlyColours(surface.image(), {White, Black}));
}

// A drawing asked of a surface, and the pixels of one colour it must leave in the 100 × 50 picture.
struct FarDrawing {
    std::string name;
    std::function<void(DrawingSurface&)> draw;
    QRgb colour;
    QRect expectedBounds;
    int expectedCount;
};

void PrintTo(const FarDrawing& c, std::ostream* os)
{
    *os << c.name;
}

class FarAway : public PixelScaled, public testing::WithParamInterface<FarDrawing> {};

TEST_P(FarAway, IsClippedToTheVisiblePart)
{
    surface.setFillColor(QColor(Blue));
    GetParam().draw(surface);
    EXPECT_EQ(BoundsOf(surface.image(), GetParam().colour), GetParam().expectedBounds);
    EXPECT_EQ(CountPixels(surface.image(), GetParam().colour), GetParam().expectedCount);
}

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Drawings, FarAway,
    testing::Values(
        FarDrawing{"LineToFarRight", [](DrawingSurface& s) { s.line(50.5, 25.5, 1e300, 25.5, Red); }, Red,
                   QRect(50, 25, 50, 1), 50},
        FarDrawing{"LineFromFarAboveToFarBelow",
                   [](DrawingSurface& s) { s.line(7.5, -1e300, 7.5, 1e300, Red); }, Red, QRect(7, 0, 1, 50),
                   50},
        FarDrawing{"LineWhollyOutside", [](DrawingSurface& s) { s.line(1e300, 1e300, -1e300, 1e300, Red); },
                   Red, QRect(), 0},
        FarDrawing{"LineWithoutANumber", [](DrawingSurface& s) { s.line(NaN, 5, 20, 5, Red); }, Red, QRect(),
                   0},
        FarDrawing{"LineToInfinity", [](DrawingSurface& s) { s.line(5, 5, Inf, 5, Red); }, Red, QRect(), 0},
        FarDrawing{"PointFarAway", [](DrawingSurface& s) { s.point(-1e300, 1e300, Red); }, Red, QRect(), 0},
        FarDrawing{"PointWithoutANumber", [](DrawingSurface& s) { s.point(5, NaN, Red); }, Red, QRect(), 0},
        FarDrawing{"CircleFarAway", [](DrawingSurface& s) { s.circle(1e300, 1e300, 10); }, Blue, QRect(), 0},
        FarDrawing{"CircleAroundEverything", [](DrawingSurface& s) { s.circle(50, 25, 1e300); }, Blue,
                   QRect(0, 0, 100, 50), 5000},
        FarDrawing{"CircleEdgeFarAcross", [](DrawingSurface& s) { s.circle(50.5, 1e9 + 20.5, 1e9); }, Black,
                   QRect(0, 20, 100, 1), 100}),
    [](const testing::TestParamInfo<FarDrawing>& info) { return info.param.name; });

TEST_F(PixelScaled, ResizingKeepsWhatWasDrawnAtTheTopLeft)
{
    surface.point(90.5, 40.5, Red);
    surface.point(10.5, 10.5, Blue);
    surface.setTwipsGeometry(SurfaceWithInnerPixels(150, 80));
    EXPECT_EQ(surface.image().size(), QSize(150, 80));
    EXPECT_EQ(BoundsOf(surface.image(), Red), QRect(90, 40, 1, 1));
    EXPECT_EQ(CountPixels(surface.image(), White), 150 * 80 - 2);

    surface.setTwipsGeometry(SurfaceWithInnerPixels(60, 30));
    EXPECT_EQ(surface.image().size(), QSize(60, 30));
    EXPECT_EQ(BoundsOf(surface.image(), Blue), QRect(10, 10, 1, 1));
    EXPECT_EQ(CountPixels(surface.image(), Red), 0);
}

QImage ReadBmp(const QString& path)
{
    QImageReader reader(path);
    EXPECT_EQ(reader.format(), QByteArray("bmp"));
    return reader.read().convertToFormat(QImage::Format_RGB32);
}

TEST_F(PixelScaled, ShowsItsPictureInsideTheBorderWithChildrenOverIt)
{
    surface.line(0, 0.5, 100, 0.5, Red);
    surface.point(99.5, 49.5, Blue);
    QWidget child;
    child.setAutoFillBackground(true);
    QPalette palette = child.palette();
    palette.setColor(QPalette::Window, QColor(Magenta));
    child.setPalette(palette);
    surface.placeChildTwips(&child, {750, 450, 300, 150});
    surface.show();

    const QImage onScreen = surface.grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(onScreen.size(), QSize(104, 54));
    EXPECT_EQ(BoundsOf(onScreen, Red), QRect(2, 2, 100, 1));
    EXPECT_EQ(BoundsOf(onScreen, Blue), QRect(101, 51, 1, 1));
    EXPECT_EQ(BoundsOf(onScreen, Magenta), QRect(52, 32, 20, 10));
    EXPECT_EQ(CountPixels(surface.image(), Magenta), 0);

    const QTemporaryDir folder;
    QString error;
    ASSERT_TRUE(surface.saveImage(folder.filePath("picture.bmp"), "bmp", error)) << error.toStdString();
    EXPECT_EQ(CountPixels(ReadBmp(folder.filePath("picture.bmp")), Magenta), 0);
}

// Every file and folder under root with its content, to show that nothing changed.
std::map<QString, QByteArray> Snapshot(const QString& root)
{
    std::map<QString, QByteArray> entries;
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        entries[QDir(root).relativeFilePath(path)] =
            it.fileInfo().isDir() ? QByteArray("<folder>")
                                  : (file.open(QIODevice::ReadOnly) ? file.readAll() : "?");
    }
    return entries;
}

TEST_F(PixelScaled, SavesItsPictureAsABmpFile)
{
    const QTemporaryDir folder;
    const QString path = folder.filePath("picture.bmp");
    surface.setDrawWidth(3);
    surface.line(0, 0, 100, 50, Red);
    surface.point(80, 10, Blue);
    QString error;
    ASSERT_TRUE(surface.saveImage(path, "bmp", error)) << error.toStdString();
    EXPECT_EQ(ReadBmp(path), surface.image());
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"picture.bmp"});
}

TEST_F(PixelScaled, ASecondSaveReplacesTheFirst)
{
    const QTemporaryDir folder;
    const QString path = folder.filePath("picture.bmp");
    QString error;
    surface.point(10, 10, Red);
    ASSERT_TRUE(surface.saveImage(path, "bmp", error)) << error.toStdString();
    surface.clear();
    surface.point(20, 20, Blue);
    ASSERT_TRUE(surface.saveImage(path, "bmp", error)) << error.toStdString();
    const QImage saved = ReadBmp(path);
    EXPECT_EQ(saved, surface.image());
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

class FailedSaves : public PixelScaled, public testing::WithParamInterface<FailedSave> {};

TEST_P(FailedSaves, ReportTheFileAndLeaveWhatStoodThere)
{
    const QTemporaryDir folder;
    const QString path = GetParam().prepare(QDir(folder.path()));
    const std::map<QString, QByteArray> before = Snapshot(folder.path());
    surface.point(10, 10, Red);

    QString error;
    bool saved = true;
    if (GetParam().diskFull) {
        const FileSizeLimit limit;
        saved = surface.saveImage(path, "bmp", error);
    } else {
        saved = surface.saveImage(path, "bmp", error);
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
        surface.setTwipsGeometry(SurfaceWithInnerPixels(600, 230));
        surface.setScale(0, 0, 600, 230);
        surface.line(0, 0, 600, 230, Red);
    }

    DrawingSurface surface;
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
        saved = surface.saveImage(path, "bmp", error);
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
SaveOutcome SaveAsUserWhoCannotWriteInto(const QString& folder, const DrawingSurface& surface,
                                         const QString& path)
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
        const bool saved = surface.saveImage(path, "bmp", error);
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
    const SaveOutcome outcome = SaveAsUserWhoCannotWriteInto("/dev", surface, "/dev/full");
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

// Where the user may write the file but not create one beside it, the picture is written over the file.
TEST_F(PixelScaled, SavesOverAWritableFileInAFolderTheUserCannotWrite)
{
    const ReadOnlyFolder folder(EveryoneWrites);
    surface.point(10, 10, Red);
    const SaveOutcome outcome = SaveAsUserWhoCannotWriteInto(folder.path(), surface, folder.filePath());
    EXPECT_TRUE(outcome.saved) << outcome.error.toStdString();
    EXPECT_EQ(ReadBmp(folder.filePath()), surface.image());
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"picture.bmp"});
}

// Without a file to write over, or with one the user may not write, the save fails and nothing changes.
TEST_F(PixelScaled, SaveInAFolderTheUserCannotWriteNeedsAWritableFile)
{
    const std::pair<const char*, std::optional<QFile::Permissions>> cases[] = {
        {"NoFile", std::nullopt}, {"ReadOnlyFile", EveryoneReads}};
    for (const auto& [name, permissions] : cases) {
        SCOPED_TRACE(name);
        const ReadOnlyFolder folder(permissions);
        const std::map<QString, QByteArray> before = Snapshot(folder.path());
        const SaveOutcome outcome = SaveAsUserWhoCannotWriteInto(folder.path(), surface, folder.filePath());
        EXPECT_FALSE(outcome.saved);
        EXPECT_TRUE(outcome.error.contains(folder.filePath())) << outcome.error.toStdString();
        EXPECT_EQ(Snapshot(folder.path()), before);
    }
}

// What the screen shows of the widget, once every pending repaint is done.
QImage OnScreen(QWidget& widget)
{
    QApplication::processEvents();
    return widget.screen()
        ->grabWindow(widget.winId(), 0, 0, widget.width(), widget.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

TEST_F(PixelScaled, ShowsTheFocusOnItsBorderButNeverInThePicture)
{
    surface.setFocusPolicy(Qt::StrongFocus);
    surface.line(0, 0.5, 100, 0.5, Red);
    surface.point(99.5, 49.5, Blue);
    ASSERT_TRUE(Activate(surface));
    // A window that is activated gives the focus to its first control, here the surface itself.
    surface.clearFocus();
    const QTemporaryDir folder;
    QString error;

    const QImage unfocused = OnScreen(surface);
    ASSERT_TRUE(surface.saveImage(folder.filePath("unfocused.bmp"), "bmp", error)) << error.toStdString();
    surface.setFocus();
    ASSERT_TRUE(surface.hasFocus());
    const QImage focused = OnScreen(surface);
    ASSERT_TRUE(surface.saveImage(folder.filePath("focused.bmp"), "bmp", error)) << error.toStdString();
    surface.clearFocus();
    const QImage unfocusedAgain = OnScreen(surface);

    const QRgb highlight = surface.palette().color(QPalette::Highlight).rgb();
    const QRect inner = surface.contentsRect();
    ASSERT_EQ(focused.size(), QSize(104, 54));
    EXPECT_EQ(CountPixels(unfocused, highlight), 0);
    // The whole border turns to the highlight colour, and the picture inside stays as it was.
    EXPECT_EQ(CountPixels(focused, highlight), 104 * 54 - 100 * 50);
    EXPECT_EQ(focused.copy(inner), unfocused.copy(inner));
    EXPECT_EQ(unfocusedAgain, unfocused);
    EXPECT_EQ(surface.image().size(), QSize(100, 50));
    EXPECT_EQ(Snapshot(folder.path())["focused.bmp"], Snapshot(folder.path())["unfocused.bmp"]);
}

// Every repaint copies the picture into the window's backing store: as plain memory only when both are in the
// same format. On an X server the backing store's format is not the one the surface starts with, before the
// window exists; it is known once the window has painted, and the next drawing takes it on.
TEST(OnScreen, KeepsThePictureInTheBackingStoresFormatAndWhatWasDrawn)
{
    QWidget window;
    window.resize(200, 100);
    auto* surface = new DrawingSurface(&window);
    surface->setTwipsGeometry(SurfaceWithInnerPixels(100, 50));
    surface->setScale(0, 0, 100, 50);
    surface->setDrawWidth(2);
    surface->line(0, 0, 100, 50, Red);
    surface->point(80, 10, Blue);
    const QImage drawn = surface->image().convertToFormat(QImage::Format_RGB32);

    window.show();
    ASSERT_TRUE(WaitUntil([&] { return window.windowHandle()->isExposed(); }))
        << "the window was not exposed within " << WindowSystemPatience.count() << " ms";
    window.repaint();
    // The next frame of a run; here the same dot again, which leaves the picture as it was.
    surface->point(80, 10, Blue);

    const auto* composed = dynamic_cast<const QImage*>(window.backingStore()->paintDevice());
    ASSERT_NE(composed, nullptr);
    EXPECT_EQ(surface->image().format(), composed->format());
    EXPECT_EQ(surface->image().convertToFormat(QImage::Format_RGB32), drawn);
}

}  // namespace
