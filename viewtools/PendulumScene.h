// What the pendulum view shows of a run: the frame of the latest refresh, with the overlays chosen in the
// view's menu (see PendulumOverlays), drawn at each refresh and again at each new choice.
#pragma once

#include "PendulumOverlays.h"
#include "Spoken.h"

class DrawingSurface;

class PendulumScene {
public:
    explicit PendulumScene(DrawingSurface& picture1);

    // RUN and RESET: the path and the energy scale start afresh.
    void startRun();
    // A refresh of the run: the bob on a rope of ropeLength (m) whose upper end is at pivotX twips.
    void drawRefresh(const BobSample& bob, double ropeLength, long pivotX);
    // Draws the frame shown again, if there is one, with the overlays now chosen.
    void choose(const OverlayChoice& choice);
    // The run has ended: the frame shown is drawn again with its own energies in figures.
    void endRun();
    // RESET: an empty view, with nothing of the overlays left under it.
    void clear();

    const OverlayChoice& choice() const { return choice_; }
    // The frame shown, with what the overlays add to its description.
    PendulumPicture described() const;

private:
    void draw();

    DrawingSurface& picture1_;
    PendulumPicture shown_;
    PendulumOverlays overlays_;
    OverlayChoice choice_;
    long pivotX_ = 0;
};
