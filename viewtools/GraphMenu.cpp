/*
 * Builds the graph view's menu and sends each item to a slot. Saving and exporting go through
 * files_, which asks for the file, writes it and shows any failure. Copying puts the image on the
 * clipboard directly. Each slot announces only a written file or a copied image. The menu and
 * GraphMenu are both children of window.
 */
#include "GraphMenu.h"

#include "Announcer.h"
#include "ContextMenu.h"
#include "DrawingSurface.h"
#include "RunRecord.h"
#include "Spoken.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>

#include <utility>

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
    // Starts disabled; the prepare callback below checks record_.hasRun() again before each
    // opening, so the item is enabled just when there is a run to export.
    exportData_->setEnabled(false);

    AttachContextMenu(picture2_, *menu_, [this] { exportData_->setEnabled(record_.hasRun()); });
}

void GraphMenu::setFileQuestion(GraphFiles::FileQuestion question)
{
    files_.setFileQuestion(std::move(question));
}

void GraphMenu::saveGraphAs()
{
    const QString fileName = files_.saveGraphAs(picture2_);
    // An empty name means the user cancelled, kept an existing file or the write failed;
    // GraphFiles has already shown the failure, so nothing is announced.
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
