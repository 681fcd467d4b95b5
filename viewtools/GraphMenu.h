// The graph view's context menu: the graph saved where and as what the user likes, the graph copied, the
// run's data exported as CSV. It opens with a right click, and with the Menu key or Shift+F10 while the graph
// has the keyboard focus. Each action's result is announced to a screen reader; the files are chosen and
// written by GraphFiles.
#pragma once

#include "GraphFiles.h"

#include <QObject>

class Announcer;
class DrawingSurface;
class QAction;
class QMenu;
class QWidget;
class RunRecord;

class GraphMenu : public QObject {
    Q_OBJECT

public:
    // The menu belongs to picture2, shows record's run, and opens its dialogs and messages over window.
    GraphMenu(DrawingSurface& picture2, const RunRecord& record, Announcer& announcer, QWidget& window);

    // Qt's file dialog unless replaced; see GraphFiles.
    void setFileQuestion(GraphFiles::FileQuestion question);
    // For items of other parts of the window.
    QMenu& menu() { return *menu_; }

private slots:
    void saveGraphAs();
    void copyGraph();
    void exportData();

private:
    DrawingSurface& picture2_;
    const RunRecord& record_;
    Announcer& announcer_;
    GraphFiles files_;
    QMenu* menu_;
    QAction* saveGraphAs_;
    QAction* copyGraph_;
    QAction* exportData_;
};
