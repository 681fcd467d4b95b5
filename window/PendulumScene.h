// What the pendulum view shows of a run: the frame the window last told a screen reader of, with the overlays
// chosen in the view's menu (see PendulumOverlays), drawn at each refresh and again at each new choice.
#pragma once

#include "PendulumOverlays.h"
#include "Spoken.h"

class DrawingSurface;

class PendulumScene {
public:
    // shown is the window's own record of the frame, read at each drawing.
    PendulumScene(DrawingSurface& picture1, const PendulumPicture& shown);

    // RUN and RESET: the path and the energy scale start afresh.
    void startRun();
    // A refresh of the run, now in shown, with the rope's upper end at pivotX twips.
    void drawRefresh(long pivotX);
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
    const PendulumPicture& shown_;
    PendulumOverlays overlays_;
    OverlayChoice choice_;
    long pivotX_ = 0;
};
