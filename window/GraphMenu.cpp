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

// The file an image goes to and its format: a name ending in one of the formats' suffixes is written in that
// format; any other name gets the suffix of the filter chosen, and that format.
std::pair<QString, QByteArray> ImageFileFor(const QString& chosen, const QString& selectedFilter)
{
    const QString suffix = QFileInfo(chosen).suffix().toLower();
    for (const ImageFormat& format : ImageFormats) {
        if (suffix == QLatin1String(format.suffix)) {
            return {chosen, format.suffix};
        }
    }
    const ImageFormat* chosenFormat = &ImageFormats[0];
    for (const ImageFormat& format : ImageFormats) {
        if (selectedFilter == QLatin1String(format.filter)) {
            chosenFormat = &format;
        }
    }
    return {chosen + QLatin1Char('.') + QLatin1String(chosenFormat->suffix), chosenFormat->suffix};
}

// Where the user's settings are kept: one file named after the program in the user's configuration folder.
QSettings UserSettings()
{
    return QSettings(QSettings::UserScope, QCoreApplication::applicationName());
}

QString AskWithFileDialog(QWidget* parent, const QString& caption, const QString& folder,
                          const QString& filters, QString* selectedFilter)
{
    QFileDialog dialog(parent, caption, folder, filters);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    if (selectedFilter != nullptr && !selectedFilter->isEmpty()) {
        dialog.selectNameFilter(*selectedFilter);
    }
    // A name typed without a suffix gets that of the filter chosen, before the dialog asks whether to
    // replace a file of that name.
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

GraphMenu::GraphMenu(DrawingSurface& picture2, const RunRecord& record, Announcer& announcer, QWidget& window)
    : QObject(&window),
      picture2_(picture2),
      record_(record),
      announcer_(announcer),
      window_(window),
      askFile_(AskWithFileDialog),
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
    const QString chosen =
        askFileName(tr("Save graph as"), QString::fromLatin1(OfferedGraphName), ImageFilters(), filter);
    if (chosen.isEmpty()) {
        return;
    }
    const auto [fileName, format] = ImageFileFor(chosen, filter);
    QString error;
    if (!SaveGraph(picture2_, fileName, error, format.constData())) {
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
    QString fileName = askFileName(tr("Export data as CSV"), QString::fromLatin1(OfferedDataName),
                                   QString::fromLatin1(CsvFilter), filter);
    if (fileName.isEmpty()) {
        return;
    }
    if (QFileInfo(fileName).suffix().isEmpty()) {
        fileName += QLatin1Char('.') + QLatin1String(CsvSuffix);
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

// Offers the folder of the last file written, or the current folder, where SAVE writes.
QString GraphMenu::askFileName(const QString& caption, const QString& offeredName, const QString& filters,
                               QString& selectedFilter)
{
    QString folder = UserSettings().value(QLatin1String(FolderKey)).toString();
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        folder = QDir::currentPath();
    }
    return askFile_(&window_, caption, QDir(folder).filePath(offeredName), filters, &selectedFilter);
}

void GraphMenu::rememberFolder(const QString& fileName)
{
    UserSettings().setValue(QLatin1String(FolderKey), QFileInfo(fileName).absolutePath());
}
