#include "PendulumScene.h"

namespace {

BobMotion MotionOf(const PendulumPicture& shown)
{
    return {.x = shown.x, .y = shown.y, .vx = shown.vx, .vy = shown.vy, .ax = shown.ax, .ay = shown.ay};
}

BarEnergies BarsOf(const Module1::Energies& energies)
{
    return {.kinetic = energies.kinetic,
            .elastic = energies.elastic,
            .gravitational = energies.gravitational,
            .total = energies.total};
}

}  // namespace

PendulumScene::PendulumScene(DrawingSurface& picture1, const PendulumPicture& shown)
    : picture1_(picture1), shown_(shown)
{
}

void PendulumScene::startRun()
{
    overlays_.startRun();
}

void PendulumScene::drawRefresh(long pivotX)
{
    pivotX_ = pivotX;
    overlays_.note(MotionOf(shown_), BarsOf(shown_.energies));
    draw();
}

void PendulumScene::choose(const OverlayChoice& choice)
{
    choice_ = choice;
    if (shown_.drawn) {
        draw();
    }
}

PendulumPicture PendulumScene::described() const
{
    PendulumPicture picture = shown_;
    picture.energyBars = choice_.energyBars;
    picture.motionArrows = choice_.motionArrows;
    return picture;
}

void PendulumScene::draw() const
{
    overlays_.draw(picture1_, pivotX_, MotionOf(shown_), BarsOf(shown_.energies), choice_);
}
