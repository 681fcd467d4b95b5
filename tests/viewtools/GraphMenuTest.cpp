// The graph's context menu in the real window on the offscreen platform, with the file dialog answered by the
// test: how it opens, which items it offers when, and what each item writes, copies and announces.
#include "ActiveWindow.h"
#include "AtPump.h"
#include "ContextMenuOpenings.h"
#include "ControlLookup.h"
#include "DrawingSurface.h"
#include "Form1.h"
#include "GraphFiles.h"
#include "GraphMenu.h"
#include "QStringPrinting.h"
#include "ShownNews.h"
#include "WaitUntil.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <charconv>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

// What the test's file dialog was asked, and what it answers.
struct FileQuestionAsked {
    QString caption;
    QString offered;
    QString filters;
    QString selectedFilter;
};

// How the user confirms the name typed in Qt's file dialog.
enum class Confirm { ReturnInTheNameBox, ClickOnSave };

struct ShownMessage {
    QString title;
    QString text;
    QMessageBox::StandardButton defaultAnswer;
};

class GraphMenuTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The settings go to a folder of the test's own, never to the user's.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsFolder.path());
        previousFolder = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(startFolder.path()));
        form.emplace(Pacing::AsFastAsPossible);
        answerWith({});
    }

    void TearDown() override
    {
        form.reset();
        QDir::setCurrent(previousFolder);
    }

    template <typename Widget>
    Widget* control(const char* name)
    {
        return FindControl<Widget>(*form, name);
    }

    DrawingSurface& graph() { return *control<DrawingSurface>("Picture2"); }
    QMenu& menu() { return *control<QMenu>("GraphContextMenu"); }
    QAction& item(const char* name) { return *control<QAction>(name); }

    // The dialog answers path (empty: the user cancels) with the filter chosen, or with the one offered.
    void answerWith(const QString& path, const QString& filter = {})
    {
        form->findChild<GraphMenu*>()->setFileQuestion(
            [this, path, filter](QWidget*, const QString& caption, const QString& offered,
                                 const QString& filters, QString* selectedFilter) {
                questions.push_back({caption, offered, filters, *selectedFilter});
                if (!filter.isEmpty()) {
                    *selectedFilter = filter;
                }
                return path;
            });
    }

    // Opens the menu as a right click in the middle of the graph does.
    void openByMouse()
    {
        const QPoint middle = graph().rect().center();
        QContextMenuEvent click(QContextMenuEvent::Mouse, middle, graph().mapToGlobal(middle));
        QApplication::sendEvent(&graph(), &click);
    }

    // Opens the menu and chooses the item. The offscreen platform leaves no window active once a popup has
    // closed, where a desktop gives the activation back to the window; a shown window is made active again.
    void pick(const char* name)
    {
        openByMouse();
        menu().hide();
        if (form->isVisible()) {
            ASSERT_TRUE(Activate(*form));
        }
        item(name).trigger();
    }

    void atPump(std::function<bool(const RunState&)> condition, std::function<void()> action)
    {
        AtPump(*form, std::move(condition), std::move(action));
    }

    void runFor(long long steps)
    {
        atPump([steps](const RunState& run) { return run.steps >= steps; },
               [this] { control<QPushButton>("Command3")->click(); });
        control<QPushButton>("Command1")->click();
    }

    // Answers every modal message box with OK, or a question with questionReply, and keeps what it showed.
    void answerMessages()
    {
        auto* timer = new QTimer(&*form);
        timer->setInterval(0);
        QObject::connect(timer, &QTimer::timeout, timer, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box != nullptr && box->isVisible()) {
                messages.push_back(
                    {box->windowTitle(), box->text(), box->standardButton(box->defaultButton())});
                QAbstractButton* ok = box->button(QMessageBox::Ok);
                (ok != nullptr ? ok : box->button(questionReply))->click();
            }
        });
        timer->start();
    }

    // Answers Qt's own file dialog as a user would: chooses the filter, goes to folder, types name and
    // confirms it. A dialog still open after that, its replace question answered No, is then cancelled.
    void typeInQtsFileDialog(int filter, const QString& folder, const QString& name,
                             Confirm confirm = Confirm::ReturnInTheNameBox)
    {
        auto* answer = new QTimer(&*form);
        answer->setInterval(0);
        QObject::connect(answer, &QTimer::timeout, answer, [filter, folder, name, confirm, answer] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr || !dialog->isVisible()) {
                return;
            }
            answer->stop();
            EXPECT_TRUE(Activate(*dialog));
            auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
            types->setCurrentIndex(filter);
            // As a choice in the list signals it.
            emit types->activated(filter);
            emit types->textActivated(types->itemText(filter));
            dialog->setDirectory(folder);
            auto* nameBox = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            nameBox->setFocus();
            nameBox->setText(name);
            if (confirm == Confirm::ReturnInTheNameBox) {
                QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
                QApplication::sendEvent(nameBox, &enter);
            } else {
                // A click gives the button the focus, away from the name box, and then presses it.
                QPushButton* save = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))
                                        ->button(QDialogButtonBox::Save);
                save->setFocus(Qt::MouseFocusReason);
                EXPECT_FALSE(nameBox->hasFocus());
                save->click();
            }
            if (dialog->isVisible()) {
                dialog->reject();
            }
            answer->deleteLater();
        });
        answer->start();
    }

    QStringList shownNews() { return ShownNews(*form); }

    // Whether the screen reader is told news, once the window has shown it: alone, or among news that waited
    // with it.
    testing::AssertionResult announces(const QString& news)
    {
        return ShowsNews(
            *form, [&](const QString& told) { return (u' ' + told + u' ').contains(u' ' + news + u' '); });
    }

    // The picture SAVE writes into the current folder.
    QImage savedBySave()
    {
        control<QPushButton>("Command5")->click();
        return QImage(QDir::current().filePath("VelocityAcceleration.bmp"), "BMP");
    }

    QTemporaryDir settingsFolder;
    QTemporaryDir startFolder;
    QTemporaryDir chosenFolder;
    QString previousFolder;
    std::optional<Form1> form;
    std::vector<FileQuestionAsked> questions;
    std::vector<ShownMessage> messages;
    QMessageBox::StandardButton questionReply = QMessageBox::No;
};

bool SamePixels(const QImage& a, const QImage& b)
{
    return !a.isNull() && a.convertToFormat(QImage::Format_RGB32) == b.convertToFormat(QImage::Format_RGB32);
}

QByteArray Contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A file of the user's that is no picture, to tell whether it was replaced.
QByteArray PutUsersFile(const QString& path)
{
    const QByteArray contents = "the user's own " + path.toUtf8();
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size())
        << path.toStdString();
    return contents;
}

// The file's "name,value" rows before its first empty row.
std::map<std::string, std::string> NamedValues(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot read " << path.toStdString();
        return {};
    }
    std::map<std::string, std::string> values;
    for (const QByteArray& line : file.readAll().split('\n')) {
        const QByteArray row = line.trimmed();
        if (row.isEmpty()) {
            break;
        }
        const qsizetype comma = row.indexOf(',');
        values[row.left(comma).toStdString()] = row.mid(comma + 1).toStdString();
    }
    return values;
}

double Number(const std::string& text)
{
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    EXPECT_TRUE(error == std::errc() && end == text.data() + text.size()) << '"' << text << '"';
    return value;
}

// The data rows after the header.
int DataRows(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    const QList<QByteArray> lines = file.readAll().trimmed().split('\n');
    const qsizetype header = lines.indexOf(
        "t [s],x [m],y [m],vx [m/s],vy [m/s],|v| [m/s],ax [m/s^2],ay [m/s^2],"
        "|a| [m/s^2],turning mark,plotted,kinetic energy [J],elastic energy [J],gravitational energy [J],"
        "total energy [J]\r");
    return header < 0 ? -1 : static_cast<int>(lines.size() - header - 1);
}

// A right click, the Menu key (which Qt delivers as a context-menu event from the keyboard) and Shift+F10.
TEST_F(GraphMenuTest, OpensByMouseMenuKeyAndShiftF10WithTheKeyboardOnTheFirstItem)
{
    for (const Opening& opening : ContextMenuOpenings()) {
        SCOPED_TRACE(opening.name);
        menu().hide();
        // Keys reach the graph while its window is active and it has the focus, as the window of a closed
        // popup is again on a desktop.
        ASSERT_TRUE(Activate(*form));
        graph().setFocus();
        opening.open(graph());
        ASSERT_TRUE(WaitUntil([&] { return menu().isVisible(); }));
        EXPECT_EQ(menu().activeAction(), opening.byKeyboard ? &item("SaveGraphAs") : nullptr);
    }
    QStringList texts;
    for (const QAction* action : menu().actions()) {
        texts << action->text();
    }
    // The sound's switch, whose caption says where the build has no sound, and the commentary; the help last.
    ASSERT_EQ(texts.size(), 8);
    EXPECT_TRUE(texts[4].startsWith("S&ound"));
    texts.removeAt(4);
    EXPECT_EQ(texts, QStringList({"&Save graph as…", "&Copy graph", "&Export data as CSV…", "", "Co&mmentary",
                                  "", "&Help…"}));
    // F10 alone is no request for the menu.
    menu().hide();
    QKeyEvent f10(QEvent::KeyPress, Qt::Key_F10, Qt::NoModifier);
    QApplication::sendEvent(&graph(), &f10);
    QCoreApplication::processEvents();
    EXPECT_FALSE(menu().isVisible());
}

// There is always a picture to save or copy; there are data to export only once a run has started, and none
// after RESET.
TEST_F(GraphMenuTest, ExportIsOfferedFromTheStartOfARunUntilReset)
{
    const auto offered = [this] {
        openByMouse();
        std::map<std::string, bool> enabled;
        for (const char* name : {"SaveGraphAs", "CopyGraph", "ExportData"}) {
            enabled[name] = item(name).isEnabled();
        }
        menu().hide();
        return enabled;
    };
    using Offered = std::map<std::string, bool>;
    EXPECT_EQ(offered(), (Offered{{"SaveGraphAs", true}, {"CopyGraph", true}, {"ExportData", false}}));

    bool offeredDuringTheRun = false;
    atPump([](const RunState& run) { return run.steps >= 5; },
           [&] { offeredDuringTheRun = offered().at("ExportData"); });
    runFor(500);
    EXPECT_TRUE(offeredDuringTheRun);
    EXPECT_EQ(offered(), (Offered{{"SaveGraphAs", true}, {"CopyGraph", true}, {"ExportData", true}}));

    control<QPushButton>("Command4")->click();
    EXPECT_EQ(offered(), (Offered{{"SaveGraphAs", true}, {"CopyGraph", true}, {"ExportData", false}}));
}

struct ImageChoice {
    const char* typed;
    const char* filter;
    const char* written;
    const char* format;
};

// PNG or BMP by the filter chosen, unless the name typed ends in one of the two; either way the picture SAVE
// writes.
TEST_F(GraphMenuTest, SaveGraphAsWritesThePictureSaveWritesAsPngOrBmp)
{
    const ImageChoice choices[] = {{"graph", "PNG image (*.png)", "graph.png", "png"},
                                   {"graph", "BMP image (*.bmp)", "graph.bmp", "bmp"},
                                   {"picture.BMP", "PNG image (*.png)", "picture.BMP", "bmp"},
                                   {"shot.png", "BMP image (*.bmp)", "shot.png", "png"},
                                   {"run.v2", "BMP image (*.bmp)", "run.v2.bmp", "bmp"}};
    ASSERT_TRUE(Activate(*form));
    runFor(3000);
    const QImage saved = savedBySave();
    ASSERT_FALSE(saved.isNull());
    for (const ImageChoice& choice : choices) {
        SCOPED_TRACE(choice.typed);
        answerWith(chosenFolder.filePath(choice.typed), choice.filter);
        pick("SaveGraphAs");

        const QString written = chosenFolder.filePath(choice.written);
        QImageReader reader(written);
        EXPECT_EQ(reader.format(), choice.format);
        EXPECT_TRUE(SamePixels(reader.read(), saved));
        EXPECT_TRUE(announces(QStringLiteral("Graph saved as %1 in the folder %2.")
                                  .arg(choice.written, QDir::toNativeSeparators(chosenFolder.path()))));
    }
    ASSERT_FALSE(questions.empty());
    EXPECT_EQ(questions[0].caption, "Save graph as");
    EXPECT_EQ(questions[0].filters, "PNG image (*.png);;BMP image (*.bmp)");
    EXPECT_EQ(questions[0].selectedFilter, "PNG image (*.png)");
    EXPECT_TRUE(messages.empty());
}

TEST_F(GraphMenuTest, CopyGraphPutsThePictureOnTheClipboard)
{
    ASSERT_TRUE(Activate(*form));
    runFor(3000);
    pick("CopyGraph");

    EXPECT_TRUE(announces("Graph copied to the clipboard."));
    EXPECT_TRUE(SamePixels(QGuiApplication::clipboard()->image(), graph().image()));
    EXPECT_TRUE(SamePixels(QGuiApplication::clipboard()->image(), savedBySave()));
}

// A name without a suffix gets ".csv"; the file holds the results the window shows and a row per refresh.
TEST_F(GraphMenuTest, ExportWritesTheRunsResultsAndRows)
{
    ASSERT_TRUE(Activate(*form));
    runFor(7001);
    answerWith(chosenFolder.filePath("lab"));
    pick("ExportData");

    const QString written = chosenFolder.filePath("lab.csv");
    const std::map<std::string, std::string> values = NamedValues(written);
    const RunState& run = form->lastRunState();
    EXPECT_EQ(Number(values.at("period [s]")), run.period);
    EXPECT_EQ(Number(values.at("largest plotted velocity [m/s]")), run.vMax);
    EXPECT_EQ(Number(values.at("largest plotted acceleration [m/s^2]")), run.aMax);
    EXPECT_EQ(values.at("run ended"), "1");
    // As the window shows them, to two decimals.
    const QString point = QLocale::system().decimalPoint();
    EXPECT_EQ(QString::number(Number(values.at("period [s]")), 'f', 2).replace('.', point),
              control<QLabel>("Label6")->text());
    EXPECT_EQ(DataRows(written), 700);
    EXPECT_TRUE(announces(QStringLiteral("Data of the run exported as lab.csv in the folder %1.")
                              .arg(QDir::toNativeSeparators(chosenFolder.path()))));
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0].caption, "Export data as CSV");
    EXPECT_EQ(questions[0].filters, "CSV file (*.csv)");
}

// Exported inside the run's event pump: what has been plotted so far; the run then goes on.
TEST_F(GraphMenuTest, ExportDuringARunTakesWhatHasBeenPlottedSoFar)
{
    answerWith(chosenFolder.filePath("during.csv"));
    atPump([](const RunState& run) { return run.steps >= 2000; }, [this] { pick("ExportData"); });
    runFor(4000);

    const QString written = chosenFolder.filePath("during.csv");
    EXPECT_EQ(NamedValues(written).at("run ended"), "0");
    // The refreshes of steps 10 to 1990; the 2000th step's comes after its pump.
    EXPECT_EQ(DataRows(written), 199);
    EXPECT_EQ(form->lastRunState().steps, 4000);
}

// Qt's own file dialog, answered as a user would: the filter chosen, a name typed without a suffix.
TEST_F(GraphMenuTest, QtsFileDialogGivesANameTheSuffixOfTheFilterChosen)
{
    form.emplace(Pacing::AsFastAsPossible);
    const struct {
        int filter;
        const char* written;
        const char* format;
    } cases[] = {{0, "shot.png", "png"}, {1, "shot.bmp", "bmp"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written);
        typeInQtsFileDialog(c.filter, chosenFolder.path(), "shot");
        pick("SaveGraphAs");
        EXPECT_EQ(QImageReader(chosenFolder.filePath(c.written)).format(), c.format);
    }
}

struct TypedOverFiles {
    int filter;
    const char* typed;
    std::vector<const char*> present;
    const char* written;
    const char* format;
};

// The name typed gets its suffix before Qt's dialog asks about replacing a file, so that the question names
// the file written: No leaves every file as it was, Yes replaces that one only.
TEST_F(GraphMenuTest, QtsFileDialogAsksAboutTheFileWrittenNotTheNameTyped)
{
    const TypedOverFiles cases[] = {{0, "a.txt", {"a.txt.png"}, "a.txt.png", "png"},
                                    {1, "plot.v2", {"plot.v2", "plot.v2.bmp"}, "plot.v2.bmp", "bmp"}};
    form.emplace(Pacing::AsFastAsPossible);
    answerMessages();
    for (const TypedOverFiles& c : cases) {
        for (const Confirm confirm : {Confirm::ReturnInTheNameBox, Confirm::ClickOnSave}) {
            for (const QMessageBox::StandardButton reply : {QMessageBox::No, QMessageBox::Yes}) {
                SCOPED_TRACE(std::string(c.typed) +
                             (confirm == Confirm::ClickOnSave ? " click on Save" : " Return") +
                             (reply == QMessageBox::Yes ? " Yes" : " No"));
                const QTemporaryDir folder;
                std::map<QString, QByteArray> before;
                for (const char* name : c.present) {
                    before[name] = PutUsersFile(folder.filePath(name));
                }
                questionReply = reply;
                messages.clear();
                typeInQtsFileDialog(c.filter, folder.path(), c.typed, confirm);
                pick("SaveGraphAs");

                ASSERT_EQ(messages.size(), 1u);
                EXPECT_EQ(messages[0].text,
                          QStringLiteral("%1 already exists.\nDo you want to replace it?").arg(c.written));
                for (const auto& [name, contents] : before) {
                    if (reply == QMessageBox::Yes && name == c.written) {
                        EXPECT_EQ(QImageReader(folder.filePath(name)).format(), c.format);
                    } else {
                        EXPECT_EQ(Contents(folder.filePath(name)), contents) << name.toStdString();
                    }
                }
                EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), c.present.size());
            }
        }
    }
}

struct NameGiven {
    const char* item;
    const char* given;
    const char* filter;
    const char* present;
    const char* written;
    bool asked;
};

// A dialog other than Qt's, here the test's, may give a name the menu then changes: it asked, if at all,
// about another file, so the menu asks before replacing the one it writes, and only then.
TEST_F(GraphMenuTest, AsksBeforeReplacingAFileTheDialogDidNotName)
{
    const NameGiven cases[] = {
        {"SaveGraphAs", "a.txt", "PNG image (*.png)", "a.txt.png", "a.txt.png", true},
        {"SaveGraphAs", "plot.v2", "BMP image (*.bmp)", "plot.v2", "plot.v2.bmp", false},
        {"SaveGraphAs", "shot.png", "BMP image (*.bmp)", "shot.png", "shot.png", false},
        {"ExportData", "lab", "CSV file (*.csv)", "lab.csv", "lab.csv", true},
        {"ExportData", "lab.csv", "CSV file (*.csv)", "lab.csv", "lab.csv", false},
    };
    runFor(100);
    answerMessages();
    for (const NameGiven& c : cases) {
        for (const QMessageBox::StandardButton reply : {QMessageBox::No, QMessageBox::Yes}) {
            SCOPED_TRACE(std::string(c.item) + ' ' + c.given + (reply == QMessageBox::Yes ? " Yes" : " No"));
            const QTemporaryDir folder;
            const QString present = folder.filePath(c.present);
            const QString written = folder.filePath(c.written);
            const QByteArray before = PutUsersFile(present);
            questionReply = reply;
            messages.clear();
            answerWith(folder.filePath(c.given), c.filter);
            pick(c.item);

            if (c.asked) {
                ASSERT_EQ(messages.size(), 1u);
                EXPECT_EQ(messages[0].title,
                          c.item == std::string("ExportData") ? "Export data as CSV" : "Save graph as");
                EXPECT_EQ(messages[0].text, QStringLiteral("%1 already exists.\nDo you want to replace it?")
                                                .arg(QDir::toNativeSeparators(written)));
                EXPECT_EQ(messages[0].defaultAnswer, QMessageBox::No);
            } else {
                EXPECT_TRUE(messages.empty());
            }
            const bool replaced = !c.asked || reply == QMessageBox::Yes;
            const QByteArray after = Contents(written);
            EXPECT_EQ(!after.isEmpty() && after != before, replaced);
            if (present != written) {
                EXPECT_EQ(Contents(present), before);
            }
        }
    }
}

struct Naming {
    const char* given;
    const char* filter;
    const char* written;
};

TEST(SavedGraphFile, KeepsAPngOrBmpNameAndGivesAnyOtherTheSuffixOfTheFilterChosen)
{
    const char* const png = "PNG image (*.png)";
    const char* const bmp = "BMP image (*.bmp)";
    const Naming namings[] = {
        {"graph", png, "graph.png"},
        {"graph", bmp, "graph.bmp"},
        {"graph", "", "graph.png"},
        {"a.txt", png, "a.txt.png"},
        {"plot.v2", bmp, "plot.v2.bmp"},
        {"photo.jpg", png, "photo.jpg.png"},
        {"graph.png.txt", bmp, "graph.png.txt.bmp"},
        {"picture.BMP", png, "picture.BMP"},
        {"shot.Png", bmp, "shot.Png"},
        {"/runs/week.png/graph", png, "/runs/week.png/graph.png"},
    };
    for (const Naming& naming : namings) {
        SCOPED_TRACE(std::string(naming.given) + " with " + naming.filter);
        EXPECT_EQ(SavedGraphFile(naming.given, naming.filter), naming.written);
        // Named once more, as the menu does after Qt's dialog has named it.
        EXPECT_EQ(SavedGraphFile(naming.written, naming.filter), naming.written);
    }
}

// The next dialog opens where the last file went, in this window and in a later one; before that, in the
// current folder, where SAVE writes.
TEST_F(GraphMenuTest, RemembersTheFolderOfTheLastFileWritten)
{
    runFor(100);
    pick("ExportData");
    answerWith(chosenFolder.filePath("graph.png"));
    pick("SaveGraphAs");
    pick("ExportData");
    form.emplace(Pacing::AsFastAsPossible);
    answerWith({});
    pick("SaveGraphAs");

    ASSERT_EQ(questions.size(), 4u);
    EXPECT_EQ(questions[0].offered, QDir(startFolder.path()).filePath("PendulumRun.csv"));
    EXPECT_EQ(questions[1].offered, QDir(startFolder.path()).filePath("VelocityAcceleration.png"));
    EXPECT_EQ(questions[2].offered, chosenFolder.filePath("PendulumRun.csv"));
    EXPECT_EQ(questions[3].offered, chosenFolder.filePath("VelocityAcceleration.png"));
    // In the test's settings folder.
    EXPECT_FALSE(QDir(settingsFolder.path()).isEmpty());
}

TEST_F(GraphMenuTest, CancelledDialogWritesNothing)
{
    ASSERT_TRUE(Activate(*form));
    runFor(100);
    answerMessages();
    ASSERT_TRUE(WaitUntil([&] {
        const QStringList news = shownNews();
        return std::any_of(news.begin(), news.end(),
                           [](const QString& told) { return told.startsWith("Run stopped."); });
    }));
    const QStringList newsOfTheRun = shownNews();
    for (const char* name : {"SaveGraphAs", "ExportData"}) {
        pick(name);
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(questions.size(), 2u);
    EXPECT_TRUE(QDir(chosenFolder.path()).isEmpty());
    EXPECT_TRUE(QDir(startFolder.path()).isEmpty());
    EXPECT_TRUE(messages.empty());
    // The news is still that of the run's end.
    EXPECT_EQ(shownNews(), newsOfTheRun);
}

struct Failure {
    const char* item;
    const char* title;
};

// A file that cannot be written, here because a folder has its name, is reported as SAVE reports it.
TEST_F(GraphMenuTest, FileThatCannotBeWrittenSaysSoAndNamesIt)
{
    const Failure failures[] = {{"SaveGraphAs", "Graph not saved"}, {"ExportData", "Data not exported"}};
    runFor(100);
    answerMessages();
    ASSERT_TRUE(QDir(chosenFolder.path()).mkdir("taken.png"));
    ASSERT_TRUE(QDir(chosenFolder.path()).mkdir("taken.csv"));
    for (const Failure& failure : failures) {
        SCOPED_TRACE(failure.item);
        messages.clear();
        answerWith(chosenFolder.filePath(QStringLiteral("taken.") +
                                         (failure.item == std::string("ExportData") ? "csv" : "png")));
        pick(failure.item);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].title, failure.title);
        EXPECT_TRUE(messages[0].text.contains("taken.")) << messages[0].text.toStdString();
    }
}

}  // namespace
