/*
 * Builds three checkable overlay options whose states are kept in UserSettings. Each toggle stores
 * its new state, gives the scene all three checks at once and announces the change. The
 * constructor restores the stored states before connecting toggled. So restoring them neither
 * writes settings nor announces; the scene is told of them once, through choose.
 */
#include "PendulumMenu.h"

#include "Announcer.h"
#include "ContextMenu.h"
#include "DrawingSurface.h"
#include "PendulumScene.h"
#include "UserSettings.h"

#include <QAction>
#include <QMenu>

namespace {

constexpr char EnergyBarsKey[] = "pendulumView/energyBars";
constexpr char MotionArrowsKey[] = "pendulumView/motionArrows";
constexpr char PathKey[] = "pendulumView/path";

}  // namespace

PendulumMenu::PendulumMenu(DrawingSurface& picture1, PendulumScene& scene, Announcer& announcer,
                           QWidget& window)
    : QObject(&window), scene_(scene), announcer_(announcer), menu_(new QMenu(&window))
{
    setObjectName(QStringLiteral("PendulumMenu"));
    menu_->setObjectName(QStringLiteral("PendulumContextMenu"));
    energyBars_ = addOption(tr("&Energy bars"), "EnergyBars", EnergyBarsKey);
    motionArrows_ = addOption(tr("&Velocity and acceleration arrows"), "MotionArrows", MotionArrowsKey);
    path_ = addOption(tr("&Path of the bob"), "BobPath", PathKey);
    scene_.choose(checked());
    connect(energyBars_, &QAction::toggled, this, &PendulumMenu::energyBarsToggled);
    connect(motionArrows_, &QAction::toggled, this, &PendulumMenu::motionArrowsToggled);
    connect(path_, &QAction::toggled, this, &PendulumMenu::pathToggled);
    // No prepare callback is given, because nothing in this menu depends on the run.
    AttachContextMenu(picture1, *menu_);
}

QAction* PendulumMenu::addOption(const QString& text, const char* name, const char* key)
{
    QAction* option = menu_->addAction(text);
    option->setObjectName(QLatin1String(name));
    option->setCheckable(true);
    // A key never set reads as false, so every overlay starts hidden until the user turns it on.
    option->setChecked(UserSettings().value(QLatin1String(key), false).toBool());
    return option;
}

OverlayChoice PendulumMenu::checked() const
{
    return {.energyBars = energyBars_->isChecked(),
            .motionArrows = motionArrows_->isChecked(),
            .path = path_->isChecked()};
}

void PendulumMenu::energyBarsToggled(bool on)
{
    chosen(EnergyBarsKey, on, on ? tr("Energy bars shown.") : tr("Energy bars hidden."));
}

void PendulumMenu::motionArrowsToggled(bool on)
{
    chosen(
        MotionArrowsKey, on,
        on ? tr("Velocity and acceleration arrows shown.") : tr("Velocity and acceleration arrows hidden."));
}

void PendulumMenu::pathToggled(bool on)
{
    chosen(PathKey, on, on ? tr("Path of the bob shown.") : tr("Path of the bob hidden."));
}

void PendulumMenu::chosen(const char* key, bool on, const QString& news)
{
    UserSettings().setValue(QLatin1String(key), on);
    // The scene is given the whole choice, with the other two options' current checks as well as
    // the one that changed.
    scene_.choose(checked());
    announcer_.announce(news);
}
