/*
 * Opens the help from an F1 shortcut on the window or from a menu item that addTo adds. Each
 * opening builds the text again from record_ and lastRun_, so the help tells the state at that
 * moment.
 */
#include "HelpBox.h"

#include "RunRecord.h"
#include "RunWindow.h"
#include "SpokenHelp.h"

#include <QAction>
#include <QKeySequence>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QShortcut>
#include <QWidget>

HelpBox::HelpBox(QWidget& window, const RunRecord& record, const RunState& lastRun)
    : QObject(&window), window_(window), record_(record), lastRun_(lastRun)
{
    setObjectName(QStringLiteral("HelpBox"));
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), &window);
    // With WindowShortcut, F1 works whichever child of the window has the focus.
    f1->setContext(Qt::WindowShortcut);
    connect(f1, &QShortcut::activated, this, &HelpBox::open);
}

void HelpBox::addTo(QMenu& menu)
{
    menu.addSeparator();
    QAction* item = menu.addAction(tr("&Help…"), this, &HelpBox::open);
    item->setObjectName(QStringLiteral("Help"));
}

QString HelpBox::summary() const
{
    // The standing is NoRun before any run, Ended once the record has ended, and Running
    // otherwise. The time comes from lastRun_; the period and peaks come from the record.
    const Standing standing = !record_.hasRun() ? Standing::NoRun
                              : record_.ended() ? Standing::Ended
                                                : Standing::Running;
    const HelpFacts facts{.standing = standing,
                          .t = lastRun_.t,
                          .period = record_.period(),
                          .largestVelocity = record_.velocityPeak(),
                          .largestAcceleration = record_.accelerationPeak()};
    return HelpAbout() + u' ' + HelpStanding(facts, QLocale::system().decimalPoint());
}

void HelpBox::open()
{
    // Two labels of one paragraph each: a screen reader reads each as it reads a line.
    QMessageBox help(QMessageBox::Information, tr("Help"), summary(), QMessageBox::Ok, &window_);
    help.setInformativeText(HelpKeys());
    help.setObjectName(QStringLiteral("Help"));
    help.exec();
}
