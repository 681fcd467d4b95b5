// What the pendulum view can show over its frame, each on demand: energy bars in its top-right corner, the
// bob's velocity and acceleration as arrows, and the bob's path fading behind it. The path and the energy
// scale are kept over a run, whichever of them is shown, so that one switched on mid-run shows at once.
#pragma once

#include "BobPath.h"
#include "OverlayGeometry.h"

class DrawingSurface;

struct OverlayChoice {
    bool energyBars = false;
    bool motionArrows = false;
    bool path = false;

    friend bool operator==(const OverlayChoice&, const OverlayChoice&) = default;
};

// The bob relative to the pivot, y upwards.
struct BobMotion {
    double x = 0, y = 0;    // m
    double vx = 0, vy = 0;  // m/s
    double ax = 0, ay = 0;  // m/s²
};

class PendulumOverlays {
public:
    // Forgets the path and the energy scale, for a new run.
    void startRun();
    // Keeps a refresh's frame: the bob's position in the path, its energies in the scale.
    void note(const BobMotion& bob, const BarEnergies& energies);
    // Replaces the picture with the frame and what choice asks for, under the rope and the bob or, the
    // arrows, over them. With nothing chosen, it is exactly DrawPendulumFrame's picture.
    void draw(DrawingSurface& picture1, long pivotX, const BobMotion& bob, const BarEnergies& energies,
              const OverlayChoice& choice) const;

private:
    void drawPath(DrawingSurface& picture1) const;
    void drawEnergyBars(DrawingSurface& picture1, const BarEnergies& energies) const;

    BobPath path_;
    double energyScale_ = 0;
};
