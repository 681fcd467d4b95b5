// The files the graph's menu writes: the graph's picture as PNG or BMP, the run's data as CSV. The user names
// the file in a file dialog that offers the folder of the last file written; the name gets the suffix of its
// format, and a file is replaced only once the user has agreed to replace that very file. A failure is shown
// as SAVE shows its own.
#pragma once

#include <QCoreApplication>
#include <QString>

#include <functional>

class DrawingSurface;
class QWidget;
class RunRecord;

// The file a graph is saved to, from the name given in the file dialog and the filter chosen there: a name
// ending in ".png" or ".bmp", in any case, is kept; any other gets the suffix of the filter chosen (".png"
// unless the BMP filter is chosen). A name it gives is given back unchanged.
QString SavedGraphFile(const QString& given, const QString& selectedFilter);

class GraphFiles {
    Q_DECLARE_TR_FUNCTIONS(GraphFiles)

public:
    // Asks the user for a file to write, as QFileDialog::getSaveFileName does: folder may end in a file name
    // to offer, filters are separated by ";;". Returns the chosen path, or nothing when the user cancels, and
    // sets selectedFilter to the filter chosen.
    using FileQuestion = std::function<QString(QWidget* parent, const QString& caption, const QString& folder,
                                               const QString& filters, QString* selectedFilter)>;

    // How the name given in a file dialog, with the filter chosen, becomes the name of the file written.
    using FileNaming = QString (*)(const QString& given, const QString& selectedFilter);

    // Dialogs and messages open over window.
    explicit GraphFiles(QWidget& window);

    // Qt's file dialog unless replaced. Where the name a question gives still changes, the user is asked
    // before a file of the final name is replaced.
    void setFileQuestion(FileQuestion question);

    // Each writes to a file the user names and returns its path; nothing when the user cancels, keeps a file
    // or the writing fails.
    QString saveGraphAs(const DrawingSurface& picture2) const;
    QString exportData(const RunRecord& record) const;

private:
    QString askFileName(const QString& caption, const QString& offeredName, const QString& filters,
                        QString& selectedFilter, FileNaming naming) const;
    bool mayReplace(const QString& caption, const QString& fileName) const;

    QWidget& window_;
    FileQuestion askFile_;
};
