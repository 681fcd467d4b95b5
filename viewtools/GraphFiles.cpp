#include "GraphFiles.h"

#include "GraphView.h"
#include "RunRecord.h"
#include "RunRecordCsv.h"
#include "SavedFile.h"
#include "UserSettings.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>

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

// The folder offered next time.
void RememberFolder(const QString& fileName)
{
    UserSettings().setValue(QLatin1String(FolderKey), QFileInfo(fileName).absolutePath());
}

// Qt's file dialog that gives the name typed its final form before Qt asks whether to replace the file of
// that name, so that the question names the file that will be written.
class NamingFileDialog : public QFileDialog {
public:
    NamingFileDialog(QWidget* parent, const QString& caption, const QString& folder, const QString& filters,
                     GraphFiles::FileNaming naming)
        : QFileDialog(parent, caption, folder, filters), naming_(naming)
    {
    }

    void accept() override
    {
        // A platform's own dialog has no name box: it has asked already, and GraphFiles asks after it.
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
    GraphFiles::FileNaming naming_;
};

QString AskWithFileDialog(QWidget* parent, const QString& caption, const QString& folder,
                          const QString& filters, QString* selectedFilter, GraphFiles::FileNaming naming)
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

GraphFiles::GraphFiles(QWidget& window) : window_(window) {}

void GraphFiles::setFileQuestion(FileQuestion question)
{
    askFile_ = std::move(question);
}

QString GraphFiles::saveGraphAs(const DrawingSurface& picture2) const
{
    QString filter = QString::fromLatin1(ImageFormats[0].filter);
    const QString fileName = askFileName(tr("Save graph as"), QString::fromLatin1(OfferedGraphName),
                                         ImageFilters(), filter, SavedGraphFile);
    if (fileName.isEmpty()) {
        return {};
    }
    QString error;
    if (!SaveGraph(picture2, fileName, error, FormatNamedBy(fileName)->suffix)) {
        QMessageBox::warning(&window_, tr("Graph not saved"), error);
        return {};
    }
    RememberFolder(fileName);
    return fileName;
}

QString GraphFiles::exportData(const RunRecord& record) const
{
    QString filter = QString::fromLatin1(CsvFilter);
    const QString fileName = askFileName(tr("Export data as CSV"), QString::fromLatin1(OfferedDataName),
                                         QString::fromLatin1(CsvFilter), filter, DataFileName);
    if (fileName.isEmpty()) {
        return {};
    }
    // Taken once the name is known: during a run, what has been plotted up to now.
    const std::string csv = RunRecordCsv(record);
    QString reason;
    if (!SaveWholeFile(fileName, QByteArray::fromStdString(csv), reason)) {
        QMessageBox::warning(
            &window_, tr("Data not exported"),
            tr("Cannot save the data to %1: %2").arg(QFileInfo(fileName).absoluteFilePath(), reason));
        return {};
    }
    RememberFolder(fileName);
    return fileName;
}

// The file to write, named by naming; nothing when the user cancels or keeps a file asked about. Offers the
// folder of the last file written, or the current folder, where SAVE writes.
QString GraphFiles::askFileName(const QString& caption, const QString& offeredName, const QString& filters,
                                QString& selectedFilter, FileNaming naming) const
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
bool GraphFiles::mayReplace(const QString& caption, const QString& fileName) const
{
    const QString question = tr("%1 already exists.\nDo you want to replace it?")
                                 .arg(QDir::toNativeSeparators(QFileInfo(fileName).absoluteFilePath()));
    return QMessageBox::question(&window_, caption, question, QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
}
