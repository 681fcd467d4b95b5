#include "GraphMenu.h"

#include "Announcer.h"
#include "DrawingSurface.h"
#include "GraphView.h"
#include "RunRecord.h"
#include "RunRecordCsv.h"
#include "SavedFile.h"
#include "Spoken.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QSettings>

#include <string>
#include <utility>

namespace {

struct ImageFormat {
    const char* filter;
    const char* suffix;
};

// PNG first: the format offered unless the user chooses the other.
constexpr ImageFormat ImageFormats[] = {{"PNG image (*.png)", "png"}, {"BMP image (*.bmp)", "bmp"}};
constexpr char CsvFilter[] = "CSV file (*.csv)";
constexpr char CsvSuffix[] = "csv";

// The names offered in the dialog; Qt's dialog gives the name the suffix of another filter chosen.
constexpr char OfferedGraphName[] = "VelocityAcceleration.png";
constexpr char OfferedDataName[] = "PendulumRun.csv";

constexpr char FolderKey[] = "exportFolder";

QString ImageFilters()
{
    QStringList filters;
    for (const ImageFormat& format : ImageFormats) {
        filters << QString::fromLatin1(format.filter);
    }
    return filters.join(QStringLiteral(";;"));
}

// The suffix of a filter such as "PNG image (*.png)"; empty for one that names none.
QString SuffixOfFilter(const QString& filter)
{
    const qsizetype start = filter.lastIndexOf(QStringLiteral("(*."));
    const qsizetype end = filter.indexOf(QLatin1Char(')'), start);
    return start < 0 || end < 0 ? QString() : filter.mid(start + 3, end - start - 3);
}

// The format a name's suffix names, in any case; none for another suffix.
const ImageFormat* FormatNamedBy(const QString& fileName)
{
    const QString suffix = QFileInfo(fileName).suffix();
    for (const ImageFormat& format : ImageFormats) {
        if (suffix.compare(QLatin1String(format.suffix), Qt::CaseInsensitive) == 0) {
            return &format;
        }
    }
    return nullptr;
}

// A name without a suffix gets ".csv"; any other is kept. The CSV filter is the only one offered.
QString DataFileName(const QString& given, const QString& /*selectedFilter*/)
{
    return QFileInfo(given).suffix().isEmpty() ? given + QLatin1Char('.') + QLatin1String(CsvSuffix) : given;
}

// Where the user's settings are kept: one file named after the program in the user's configuration folder.
QSettings UserSettings()
{
    return QSettings(QSettings::UserScope, QCoreApplication::applicationName());
}

// Qt's file dialog that gives the name typed its final form before Qt asks whether to replace the file of
// that name, so that the question names the file that will be written.
class NamingFileDialog : public QFileDialog {
public:
    NamingFileDialog(QWidget* parent, const QString& caption, const QString& folder, const QString& filters,
                     GraphMenu::FileNaming naming)
        : QFileDialog(parent, caption, folder, filters), naming_(naming)
    {
    }

    void accept() override
    {
        // A platform's own dialog has no name box: it has asked already, and the menu asks after it.
        auto* nameBox = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        const QStringList given = selectedFiles();
        if (nameBox != nullptr && given.size() == 1 && !QFileInfo(given.constFirst()).isDir()) {
            const QString named = naming_(given.constFirst(), selectedNameFilter());
            if (named != given.constFirst()) {
                // Qt's dialog prefers a file picked in its list to the name typed: the pick goes.
                selectFile(named);
                const QFileInfo namedFile(named);
                nameBox->setText(namedFile.absolutePath() == directory().absolutePath() ? namedFile.fileName()
                                                                                        : named);
            }
        }
        QFileDialog::accept();
    }

private:
    GraphMenu::FileNaming naming_;
};

QString AskWithFileDialog(QWidget* parent, const QString& caption, const QString& folder,
                          const QString& filters, QString* selectedFilter, GraphMenu::FileNaming naming)
{
    NamingFileDialog dialog(parent, caption, folder, filters, naming);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    if (selectedFilter != nullptr && !selectedFilter->isEmpty()) {
        dialog.selectNameFilter(*selectedFilter);
    }
    // For a platform's own dialog: a name typed without a suffix gets that of the filter chosen before the
    // dialog asks whether to replace a file of that name.
    const auto followFilter = [&dialog](const QString& filter) {
        dialog.setDefaultSuffix(SuffixOfFilter(filter));
    };
    followFilter(dialog.selectedNameFilter());
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, followFilter);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    if (selectedFilter != nullptr) {
        *selectedFilter = dialog.selectedNameFilter();
    }
    return dialog.selectedFiles().constFirst();
}

}  // namespace

QString SavedGraphFile(const QString& given, const QString& selectedFilter)
{
    if (FormatNamedBy(given) != nullptr) {
        return given;
    }
    const ImageFormat* chosenFormat = &ImageFormats[0];
    for (const ImageFormat& format : ImageFormats) {
        if (selectedFilter == QLatin1String(format.filter)) {
            chosenFormat = &format;
        }
    }
    return given + QLatin1Char('.') + QLatin1String(chosenFormat->suffix);
}

GraphMenu::GraphMenu(DrawingSurface& picture2, const RunRecord& record, Announcer& announcer, QWidget& window)
    : QObject(&window),
      picture2_(picture2),
      record_(record),
      announcer_(announcer),
      window_(window),
      menu_(new QMenu(&window))
{
    setObjectName(QStringLiteral("GraphMenu"));
    menu_->setObjectName(QStringLiteral("GraphContextMenu"));
    saveGraphAs_ = menu_->addAction(tr("&Save graph as…"), this, &GraphMenu::saveGraphAs);
    copyGraph_ = menu_->addAction(tr("&Copy graph"), this, &GraphMenu::copyGraph);
    exportData_ = menu_->addAction(tr("&Export data as CSV…"), this, &GraphMenu::exportData);
    saveGraphAs_->setObjectName(QStringLiteral("SaveGraphAs"));
    copyGraph_->setObjectName(QStringLiteral("CopyGraph"));
    exportData_->setObjectName(QStringLiteral("ExportData"));
    exportData_->setEnabled(false);
    picture2_.installEventFilter(this);
}

void GraphMenu::setFileQuestion(FileQuestion question)
{
    askFile_ = std::move(question);
}

// A right click asks for the menu where the pointer is; the Menu key asks for it as a context-menu event
// from the keyboard, which Qt sends to the widget with the focus. Shift+F10 asks for it the same way on other
// desktops, but Qt on X11 sends it as a plain key.
bool GraphMenu::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != &picture2_) {
        return false;
    }
    if (event->type() == QEvent::ContextMenu) {
        const auto* request = static_cast<QContextMenuEvent*>(event);
        const bool byKeyboard = request->reason() == QContextMenuEvent::Keyboard;
        popUp(byKeyboard ? picture2_.mapToGlobal(picture2_.rect().center()) : request->globalPos(),
              byKeyboard);
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier) {
            popUp(picture2_.mapToGlobal(picture2_.rect().center()), true);
            return true;
        }
    }
    return false;
}

// Opened from the keyboard, the menu shows its first item chosen, so that arrows move from there and a
// screen reader names it.
void GraphMenu::popUp(const QPoint& where, bool byKeyboard)
{
    exportData_->setEnabled(record_.hasRun());
    menu_->popup(where);
    if (byKeyboard) {
        menu_->setActiveAction(saveGraphAs_);
    }
}

void GraphMenu::saveGraphAs()
{
    QString filter = QString::fromLatin1(ImageFormats[0].filter);
    const QString fileName = askFileName(tr("Save graph as"), QString::fromLatin1(OfferedGraphName),
                                         ImageFilters(), filter, SavedGraphFile);
    if (fileName.isEmpty()) {
        return;
    }
    QString error;
    if (!SaveGraph(picture2_, fileName, error, FormatNamedBy(fileName)->suffix)) {
        QMessageBox::warning(&window_, tr("Graph not saved"), error);
        return;
    }
    rememberFolder(fileName);
    const QFileInfo saved(fileName);
    announcer_.announce(SavedNews(saved.fileName(), QDir::toNativeSeparators(saved.absolutePath())));
}

void GraphMenu::copyGraph()
{
    QGuiApplication::clipboard()->setImage(picture2_.image());
    announcer_.announce(CopiedNews());
}

void GraphMenu::exportData()
{
    // RESET may have cleared the record while the menu was open.
    if (!record_.hasRun()) {
        return;
    }
    QString filter = QString::fromLatin1(CsvFilter);
    const QString fileName = askFileName(tr("Export data as CSV"), QString::fromLatin1(OfferedDataName),
                                         QString::fromLatin1(CsvFilter), filter, DataFileName);
    if (fileName.isEmpty()) {
        return;
    }
    // Taken once the name is known: during a run, what has been plotted up to now.
    const std::string csv = RunRecordCsv(record_);
    QString reason;
    if (!SaveWholeFile(fileName, QByteArray::fromStdString(csv), reason)) {
        QMessageBox::warning(
            &window_, tr("Data not exported"),
            tr("Cannot save the data to %1: %2").arg(QFileInfo(fileName).absoluteFilePath(), reason));
        return;
    }
    rememberFolder(fileName);
    const QFileInfo saved(fileName);
    announcer_.announce(ExportedNews(saved.fileName(), QDir::toNativeSeparators(saved.absolutePath())));
}

// The file to write, named by naming; nothing when the user cancels or keeps a file asked about. Offers the
// folder of the last file written, or the current folder, where SAVE writes.
QString GraphMenu::askFileName(const QString& caption, const QString& offeredName, const QString& filters,
                               QString& selectedFilter, FileNaming naming)
{
    QString folder = UserSettings().value(QLatin1String(FolderKey)).toString();
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        folder = QDir::currentPath();
    }
    const QString offered = QDir(folder).filePath(offeredName);
    const QString given =
        askFile_ ? askFile_(&window_, caption, offered, filters, &selectedFilter)
                 : AskWithFileDialog(&window_, caption, offered, filters, &selectedFilter, naming);
    if (given.isEmpty()) {
        return {};
    }
    const QString fileName = naming(given, selectedFilter);
    // The dialog asked about the name it gave, if at all; the file written is another.
    if (fileName != given && QFileInfo::exists(fileName) && !mayReplace(caption, fileName)) {
        return {};
    }
    return fileName;
}

// Asks as Qt's file dialog asks, naming the whole path since the dialog that showed the folder has gone.
bool GraphMenu::mayReplace(const QString& caption, const QString& fileName)
{
    const QString question = tr("%1 already exists.\nDo you want to replace it?")
                                 .arg(QDir::toNativeSeparators(QFileInfo(fileName).absoluteFilePath()));
    return QMessageBox::question(&window_, caption, question, QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
}

void GraphMenu::rememberFolder(const QString& fileName)
{
    UserSettings().setValue(QLatin1String(FolderKey), QFileInfo(fileName).absolutePath());
}
