// What the pendulum view can show over its frame, each on demand: energy bars in its top-right corner, the
// bob's velocity and acceleration as arrows, and the bob's path fading behind it. The path and the energy
// scale are kept over a run, whichever of them is shown, so that one switched on mid-run shows at once.
#pragma once

#include "BobPath.h"
#include "BobSample.h"
#include "OverlayGeometry.h"

#include <QSize>

#include <cstddef>
#include <optional>

class DrawingSurface;
class SurfacePicture;

struct OverlayChoice {
    bool energyBars = false;
    bool motionArrows = false;
    bool path = false;

    friend bool operator==(const OverlayChoice&, const OverlayChoice&) = default;
};

class PendulumOverlays {
public:
    // Forgets the path and the energy scale, for a new run.
    void startRun();
    // Keeps a refresh's frame: the bob's position in the path, its energies in the scale.
    void note(const BobSample& bob);
    // The bars give these energies in figures from now on, as when a run has ended; otherwise the figures
    // are those of the bars' first drawing after ValueRefreshes refreshes or more.
    void settle(const Module1::Energies& energies);
    // Replaces the picture with the frame and what choice asks for, under the rope and the bob or, the
    // arrows, over them. With nothing chosen, it is exactly DrawPendulumFrame's picture. The path and the
    // bars, which move little from one refresh to the next, are drawn afresh every few refreshes (the bars
    // at the energies given then) on the surface's backdrop; the path's newest stretch, the rope, the bob
    // and the arrows at every one.
    void draw(DrawingSurface& picture1, long pivotX, const BobSample& bob, const OverlayChoice& choice);

    // The path is drawn in chords of this many refreshes, and the backdrop afresh as often: a fifth of the
    // lines to draw, and no corner to see, as a default run's bob moves less than 3 pixels of the design's
    // view between refreshes at speed 10, and a chord of 5 strays from the arc less than a tenth of a pixel.
    static constexpr std::size_t PathStride = 5;
    // Figures that change at every refresh cannot be read, and cost a new layout each: ten a second will do,
    // a refresh being 10 ms at every speed.
    static constexpr int ValueRefreshes = 10;

private:
    bool backdropDue(const SurfacePicture& backdrop, const OverlayChoice& choice) const;
    void drawBackdrop(SurfacePicture& backdrop, double viewWidthTwips, const Module1::Energies& energies,
                      const OverlayChoice& choice);
    void drawPathHead(DrawingSurface& picture1, const BobSample& bob) const;
    void drawEnergyBars(SurfacePicture& backdrop, const Module1::Energies& energies) const;

    BobPath path_;
    double energyScale_ = 0;
    Module1::Energies values_;
    int notesSinceValues_ = ValueRefreshes;
    // What the surface's backdrop holds (the path up to its newest position then, and the energy bars),
    // drawn afresh every PathStride refreshes, or at once when something else changed.
    struct Backdrop {
        bool stale = true;
        OverlayChoice choice;
        QSize size;
        std::size_t notesSince = 0;
        std::optional<BobPath::Position> pathHead;
    };
    Backdrop backdrop_;
};
