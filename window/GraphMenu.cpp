#include "GraphMenu.h"

#include "Announcer.h"
#include "DrawingSurface.h"
#include "RunRecord.h"
#include "Spoken.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeySequence>
#include <QMenu>
#include <QShortcut>

#include <utility>

namespace {

// Where Qt places a context-menu request from the keyboard: the middle of the widget's text cursor, which for
// a widget without text is the middle of the widget.
QPoint KeyboardRequestPoint(const QWidget& widget)
{
    return widget.inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
}

}  // namespace

GraphMenu::GraphMenu(DrawingSurface& picture2, const RunRecord& record, Announcer& announcer, QWidget& window)
    : QObject(&window),
      picture2_(picture2),
      record_(record),
      announcer_(announcer),
      files_(window),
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

    picture2_.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&picture2_, &QWidget::customContextMenuRequested, this, &GraphMenu::popUpAsked);
    // Other desktops ask for the menu with Shift+F10 as the Menu key asks; Qt on X11 sends it as a plain key.
    auto* shiftF10 = new QShortcut(QKeySequence(Qt::ShiftModifier | Qt::Key_F10), &picture2_);
    shiftF10->setContext(Qt::WidgetShortcut);
    connect(shiftF10, &QShortcut::activated, this, &GraphMenu::popUpFromKeyboard);
}

void GraphMenu::setFileQuestion(GraphFiles::FileQuestion question)
{
    files_.setFileQuestion(std::move(question));
}

// A right click asks for the menu where the pointer is; the Menu key asks with a context-menu event from the
// keyboard, which Qt places at the keyboard's point. The request does not say which it was: one at that very
// point is taken as the keyboard's.
void GraphMenu::popUpAsked(const QPoint& where)
{
    if (where == KeyboardRequestPoint(picture2_)) {
        popUpFromKeyboard();
        return;
    }
    popUp(where);
}

// In the middle of the graph, on its first item, so that arrows move from there and a screen reader names it.
void GraphMenu::popUpFromKeyboard()
{
    popUp(picture2_.rect().center());
    menu_->setActiveAction(saveGraphAs_);
}

void GraphMenu::popUp(const QPoint& where)
{
    exportData_->setEnabled(record_.hasRun());
    menu_->popup(picture2_.mapToGlobal(where));
}

void GraphMenu::saveGraphAs()
{
    const QString fileName = files_.saveGraphAs(picture2_);
    if (fileName.isEmpty()) {
        return;
    }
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
    const QString fileName = files_.exportData(record_);
    if (fileName.isEmpty()) {
        return;
    }
    const QFileInfo exported(fileName);
    announcer_.announce(ExportedNews(exported.fileName(), QDir::toNativeSeparators(exported.absolutePath())));
}
