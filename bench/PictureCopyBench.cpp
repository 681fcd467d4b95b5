// What a repaint of a view costs in Qt's painter alone: copying part of the view's picture into the window's
// backing store (premultiplied ARGB, as on X), from a picture in the opaque 32-bit format or in the backing
// store's own format. The region to repaint is the painter's system clip, as in a widget's paint event: one
// rectangle, or two thin rectangles far apart (the region of a refresh that plots two points), drawn as their
// bounding rectangle, as the views do, or rectangle by rectangle, each through a clip of its own.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QRegion>

#include <string>

namespace {

const QRect Exposed(100, 100, 600, 300);

enum Repaint { OneRectangle, TwoAsTheirBounds, TwoOneByOne };

void BM_CopyPicture(benchmark::State& state)
{
    const auto format = static_cast<QImage::Format>(state.range(0));
    const auto repaint = static_cast<Repaint>(state.range(1));
    QImage backingStore(1366, 768, QImage::Format_ARGB32_Premultiplied);
    backingStore.fill(Qt::gray);
    QImage picture(Exposed.size(), format);
    picture.fill(QColor(255, 255, 192));
    const QRegion region = repaint == OneRectangle
                               ? QRegion(Exposed)
                               : QRegion(Exposed.left(), Exposed.top(), 2, Exposed.height()) +
                                     QRegion(Exposed.right() - 1, Exposed.top(), 2, Exposed.height());
    for (auto _ : state) {
        backingStore.paintEngine()->setSystemClip(region);
        QPainter painter(&backingStore);
        if (repaint == TwoOneByOne) {
            for (const QRect& part : region) {
                painter.setClipRect(part);
                painter.drawImage(QRectF(part), picture, QRectF(part.translated(-Exposed.topLeft())));
            }
        } else {
            painter.drawImage(QRectF(Exposed), picture, QRectF(picture.rect()));
        }
        painter.end();
        backingStore.paintEngine()->setSystemClip(QRegion());
    }
    const char* const repaints[] = {"one rectangle", "two thin rectangles as their bounds",
                                    "two thin rectangles one by one"};
    state.SetLabel(std::string(format == QImage::Format_RGB32 ? "RGB32" : "ARGB32 premultiplied") +
                   " picture, " + repaints[repaint]);
}
BENCHMARK(BM_CopyPicture)
    ->ArgsProduct({{QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied},
                   {OneRectangle, TwoAsTheirBounds, TwoOneByOne}})
    ->ArgNames({"format", "repaint"});

}  // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
