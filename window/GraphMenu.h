// The graph view's context menu: the graph saved where and as what the user likes, the graph copied, the
// run's data exported as CSV. It opens with a right click, and with the Menu key or Shift+F10 while the graph
// has the keyboard focus. Each action's result is announced to a screen reader; a failure is shown as SAVE
// shows its own. A file is replaced only once the user has agreed to replace that very file.
#pragma once

#include <QObject>
#include <QString>

#include <functional>

class Announcer;
class DrawingSurface;
class QAction;
class QMenu;
class QPoint;
class QWidget;
class RunRecord;

// The file a graph is saved to, from the name given in the file dialog and the filter chosen there: a name
// ending in ".png" or ".bmp", in any case, is kept; any other gets the suffix of the filter chosen (".png"
// unless the BMP filter is chosen). A name it gives is given back unchanged.
QString SavedGraphFile(const QString& given, const QString& selectedFilter);

class GraphMenu : public QObject {
    Q_OBJECT

public:
    // Asks the user for a file to write, as QFileDialog::getSaveFileName does: folder may end in a file name
    // to offer, filters are separated by ";;". Returns the chosen path, or nothing when the user cancels, and
    // sets selectedFilter to the filter chosen.
    using FileQuestion = std::function<QString(QWidget* parent, const QString& caption, const QString& folder,
                                               const QString& filters, QString* selectedFilter)>;

    // How the name given in a file dialog, with the filter chosen, becomes the name of the file written.
    using FileNaming = QString (*)(const QString& given, const QString& selectedFilter);

    // The menu belongs to picture2, shows record's run, and opens its dialogs and messages over window.
    GraphMenu(DrawingSurface& picture2, const RunRecord& record, Announcer& announcer, QWidget& window);

    // Qt's file dialog unless replaced. Where the name a question gives still changes, the user is asked
    // before a file of the final name is replaced.
    void setFileQuestion(FileQuestion question);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void saveGraphAs();
    void copyGraph();
    void exportData();

private:
    void popUp(const QPoint& where, bool byKeyboard);
    QString askFileName(const QString& caption, const QString& offeredName, const QString& filters,
                        QString& selectedFilter, FileNaming naming);
    bool mayReplace(const QString& caption, const QString& fileName);
    void rememberFolder(const QString& fileName);

    DrawingSurface& picture2_;
    const RunRecord& record_;
    Announcer& announcer_;
    QWidget& window_;
    FileQuestion askFile_;
    QMenu* menu_;
    QAction* saveGraphAs_;
    QAction* copyGraph_;
    QAction* exportData_;
};
