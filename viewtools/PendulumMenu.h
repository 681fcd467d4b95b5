// The pendulum view's context menu: energy bars, velocity and acceleration arrows and the bob's path, each
// switched on and off, off until the user first chooses it and remembered in the user's settings from then
// on. It opens as the graph's menu does (see AttachContextMenu); each choice is drawn at once and announced
// to a screen reader.
#pragma once

#include "PendulumOverlays.h"

#include <QObject>

class Announcer;
class DrawingSurface;
class PendulumScene;
class QAction;
class QMenu;
class QWidget;

class PendulumMenu : public QObject {
    Q_OBJECT

public:
    // The menu belongs to picture1, opens over window and hands each choice to scene.
    PendulumMenu(DrawingSurface& picture1, PendulumScene& scene, Announcer& announcer, QWidget& window);

private slots:
    void energyBarsToggled(bool on);
    void motionArrowsToggled(bool on);
    void pathToggled(bool on);

private:
    // A checkable item, checked as the user's settings remember it under key.
    QAction* addOption(const QString& text, const char* name, const char* key);
    OverlayChoice checked() const;
    // Remembers the item's state under key, hands the choice to the scene and announces news.
    void chosen(const char* key, bool on, const QString& news);

    PendulumScene& scene_;
    Announcer& announcer_;
    QMenu* menu_;
    QAction* energyBars_;
    QAction* motionArrows_;
    QAction* path_;
};
