// The picture's repaint shortcuts held against a plain reference: driven through long random sequences of
// frames (ropes of every slant and length, bobs at and beyond the edges, arrows, dots, boxes, captions,
// clears, a backdrop that comes and goes), a picture must show after every frame exactly what a new picture
// filled with the background, or with what the backdrop holds, and drawn from scratch with the same drawings
// shows; and what it reports as changed must cover every pixel that changed.
#include "Colours.h"
#include "SurfacePicture.h"

#include <QRectF>
#include <QRegion>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

// One drawing with the settings it needs, so that it draws alike on any picture.
struct Drawing {
    std::string what;
    std::function<void(SurfacePicture&)> draw;
};

struct Sequence {
    std::string name;
    QSize size;
    double ratio;
    QImage::Format format;
    unsigned seed;
};

void PrintTo(const Sequence& sequence, std::ostream* os)
{
    *os << sequence.name;
}

// Where image differs from reference, for a message: the first differing pixel and how many differ.
std::string Difference(const QImage& image, const QImage& reference)
{
    if (image.size() != reference.size()) {
        return "sizes differ";
    }
    int count = 0;
    QPoint first;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != reference.pixel(x, y) && count++ == 0) {
                first = QPoint(x, y);
            }
        }
    }
    char text[160];
    std::snprintf(text, sizeof text, "%d pixels differ, the first at (%d, %d): %08x where %08x belongs",
                  count, first.x(), first.y(), image.pixel(first), reference.pixel(first));
    return text;
}

// The first device pixel that differs between before and after and lies on a logical pixel that reported
// leaves out, if any.
std::optional<QPoint> UnreportedChange(const QImage& before, const QImage& after, const QRegion& reported)
{
    const double ratio = after.devicePixelRatio();
    for (int y = 0; y < after.height(); ++y) {
        const auto* const was = reinterpret_cast<const QRgb*>(before.constScanLine(y));
        const auto* const is = reinterpret_cast<const QRgb*>(after.constScanLine(y));
        for (int x = 0; x < after.width(); ++x) {
            if (was[x] == is[x]) {
                continue;
            }
            const QRect logical = QRectF(x / ratio, y / ratio, 1 / ratio, 1 / ratio).toAlignedRect();
            for (int ly = logical.top(); ly <= logical.bottom(); ++ly) {
                for (int lx = logical.left(); lx <= logical.right(); ++lx) {
                    if (!reported.contains(QPoint(lx, ly))) {
                        return QPoint(x, y);
                    }
                }
            }
        }
    }
    return std::nullopt;
}

// A picture and its backdrop, driven frame by frame as the views drive them, beside what each would show if
// drawn plainly.
class Frames {
public:
    explicit Frames(const Sequence& sequence) : sequence_(sequence), random_(sequence.seed)
    {
        for (SurfacePicture* each : {&picture_, &backdrop_}) {
            each->fit(sequence.size, sequence.ratio, sequence.format);
            each->setScale(0, 0, sequence.size.width(), sequence.size.height());
            each->setBackgroundColor(background_);
        }
        backdrop_.takeChanged();
        picture_.takeChanged();
        reference_ = plain(true);
    }

    // Makes one frame at random and checks the picture and its report against the plain reference.
    ::testing::AssertionResult frame()
    {
        done_.clear();
        const QImage before = picture_.image().copy();
        if (chance(0.01)) {
            newBackground();
        }
        // A dropped backdrop is wiped from the picture right before a clear, as the pendulum view does.
        bool clearing = chance(0.85);
        if (chance(0.03)) {
            useBackdrop(!usingBackdrop_);
            clearing = clearing || !usingBackdrop_;
        }
        if (usingBackdrop_ && chance(0.2)) {
            if (auto result = redrawBackdrop(); !result) {
                return result;
            }
        }
        // Most frames start afresh; the rest add to what is there, as the graph does.
        if (clearing) {
            picture_.clear();
            if (usingBackdrop_) {
                picture_.restoreFromBackdrop(backdrop_.takeChanged());
            }
            reference_ = plain(usingBackdrop_);
            done_ += "clear; ";
        }
        {
            std::optional<SurfacePicture::Batch> batch;
            if (chance(0.5)) {
                batch.emplace(picture_);
            }
            for (const Drawing& drawing : frameDrawings()) {
                drawing.draw(picture_);
                drawing.draw(*reference_);
                done_ += drawing.what + "; ";
            }
        }
        if (picture_.image() != reference_->image()) {
            return ::testing::AssertionFailure()
                   << "after " << done_ << Difference(picture_.image(), reference_->image());
        }
        const QRegion reported = picture_.takeChanged();
        if (const std::optional<QPoint> missed = UnreportedChange(before, picture_.image(), reported)) {
            return ::testing::AssertionFailure()
                   << "after " << done_ << "the change at device pixel (" << missed->x() << ", "
                   << missed->y() << ") was not reported";
        }
        return ::testing::AssertionSuccess();
    }

private:
    bool chance(double probability) { return std::bernoulli_distribution(probability)(random_); }

    // A new picture filled with the background and, when asked, with what the backdrop holds drawn on it.
    std::unique_ptr<SurfacePicture> plain(bool withBackdrop) const
    {
        auto picture = std::make_unique<SurfacePicture>();
        picture->fit(sequence_.size, sequence_.ratio, sequence_.format);
        picture->setScale(0, 0, sequence_.size.width(), sequence_.size.height());
        picture->setBackgroundColor(background_);
        if (withBackdrop) {
            for (const Drawing& drawing : backdropDrawings_) {
                drawing.draw(*picture);
            }
        }
        return picture;
    }

    // As the drawing surface sets one: on the backdrop too, which it clears.
    void newBackground()
    {
        background_ = background_ == QColor(PendulumYellow) ? QColor(White) : QColor(PendulumYellow);
        backdrop_.setBackgroundColor(background_);
        backdrop_.takeChanged();
        backdropDrawings_.clear();
        picture_.setBackgroundColor(background_);
        reference_ = plain(usingBackdrop_);
        done_ += "new background; ";
    }

    // As the drawing surface makes and drops its backdrop: a new one blank, a dropped one wiped from the
    // picture.
    void useBackdrop(bool use)
    {
        if (use) {
            backdrop_.clear();
            backdrop_.takeChanged();
            backdropDrawings_.clear();
            picture_.setBackdrop(&backdrop_);
        } else {
            backdrop_.clear();
            backdropDrawings_.clear();
            picture_.restoreFromBackdrop(backdrop_.takeChanged());
            picture_.setBackdrop(nullptr);
        }
        usingBackdrop_ = use;
        done_ += use ? "backdrop on; " : "backdrop off; ";
    }

    // The backdrop cleared, or not, and drawn on: afterwards it too must be as if drawn plainly.
    ::testing::AssertionResult redrawBackdrop()
    {
        const SurfacePicture::Batch batch(backdrop_);
        if (chance(0.8)) {
            backdrop_.clear();
            backdropDrawings_.clear();
        }
        std::uniform_int_distribution<int> count(0, 12);
        for (int i = count(random_); i > 0; --i) {
            Drawing drawing = anyDrawing();
            drawing.draw(backdrop_);
            backdropDrawings_.push_back(std::move(drawing));
        }
        const std::unique_ptr<SurfacePicture> reference = plain(true);
        if (backdrop_.image() != reference->image()) {
            std::string drawn;
            for (const Drawing& drawing : backdropDrawings_) {
                drawn += drawing.what + "; ";
            }
            return ::testing::AssertionFailure()
                   << "the backdrop, after " << drawn << Difference(backdrop_.image(), reference->image());
        }
        done_ += "backdrop redrawn; ";
        return ::testing::AssertionSuccess();
    }

    // A rope from the pivot to the bob, the bob on it and, now and then, arrows from the bob and other
    // drawings anywhere.
    std::vector<Drawing> frameDrawings()
    {
        const double width = sequence_.size.width();
        const double height = sequence_.size.height();
        std::uniform_real_distribution<double> across(-0.4 * width, 1.4 * width);
        std::uniform_real_distribution<double> down(-0.4 * height, 1.4 * height);
        std::uniform_int_distribution<int> penWidth(1, 3);
        const double pivotX = chance(0.5) ? width / 2 : across(random_);
        const double bobX = across(random_);
        const double bobY = down(random_);
        std::vector<Drawing> drawings;
        drawings.push_back(line(pivotX, 0, bobX, bobY, QColor(Black), penWidth(random_), DrawStyle::Solid));
        const double radius = std::uniform_real_distribution<double>(0, 20)(random_);
        const bool filled = chance(0.8);
        const int circleWidth = penWidth(random_);
        drawings.push_back(
            {"circle at " + std::to_string(bobX) + ", " + std::to_string(bobY), [=](SurfacePicture& p) {
                 p.setDrawWidth(circleWidth);
                 p.setDrawStyle(DrawStyle::Solid);
                 p.setFillColor(filled ? QColor(BobCyan) : QColor());
                 p.circle(bobX, bobY, radius);
             }});
        if (chance(0.3)) {
            std::normal_distribution<double> arrow(0, width / 4);
            for (const QColor colour : {QColor(Red), QColor(Blue)}) {
                const double tipX = bobX + arrow(random_);
                const double tipY = bobY + arrow(random_);
                drawings.push_back(line(bobX, bobY, tipX, tipY, colour, 2, DrawStyle::Solid));
                drawings.push_back(line(tipX, tipY, tipX - 5, tipY + 3, colour, 2, DrawStyle::Solid));
            }
        }
        for (int i = std::uniform_int_distribution<int>(0, 2)(random_); i > 0; --i) {
            drawings.push_back(anyDrawing());
        }
        return drawings;
    }

    // A line, dot, box, circle or caption of any size anywhere, near the picture or beyond it.
    Drawing anyDrawing()
    {
        const double width = sequence_.size.width();
        const double height = sequence_.size.height();
        std::uniform_real_distribution<double> across(-0.3 * width, 1.3 * width);
        std::uniform_real_distribution<double> down(-0.3 * height, 1.3 * height);
        const QColor colours[] = {QColor(Black),    QColor(Red),      QColor(Green),
                                  QColor(AxisCyan), QColor(PathTeal), QColor(White)};
        const QColor colour =
            colours[std::uniform_int_distribution<std::size_t>(0, std::size(colours) - 1)(random_)];
        const int penWidth = std::uniform_int_distribution<int>(1, 4)(random_);
        const double x1 = across(random_);
        const double y1 = down(random_);
        const double x2 = across(random_);
        const double y2 = down(random_);
        switch (std::uniform_int_distribution<int>(0, 5)(random_)) {
            case 0:
                return line(x1, y1, x2, y2, colour, penWidth, DrawStyle::Dotted);
            case 1:
                return {"dot at " + std::to_string(x1) + ", " + std::to_string(y1), [=](SurfacePicture& p) {
                            p.setDrawWidth(penWidth);
                            p.point(x1, y1, colour);
                        }};
            case 2:
                return {"box", [=](SurfacePicture& p) { p.box(x1, y1, x2, y2, colour); }};
            case 3: {
                const Qt::Alignment anchors[] = {
                    Qt::AlignLeft | Qt::AlignTop, Qt::AlignHCenter | Qt::AlignTop,
                    Qt::AlignRight | Qt::AlignVCenter, Qt::AlignHCenter | Qt::AlignBottom};
                const Qt::Alignment anchor = anchors[std::uniform_int_distribution<int>(0, 3)(random_)];
                const QString words = chance(0.5) ? QStringLiteral("kinetic") : QStringLiteral("-12.5 J");
                return {"text at " + std::to_string(x1) + ", " + std::to_string(y1),
                        [=](SurfacePicture& p) { p.text(x1, y1, words, colour, anchor); }};
            }
            case 4: {
                const double radius = std::uniform_real_distribution<double>(0, width)(random_);
                return {"circle", [=](SurfacePicture& p) {
                            p.setDrawWidth(penWidth);
                            p.setDrawStyle(DrawStyle::Solid);
                            p.setFillColor(QColor());
                            p.circle(x1, y1, radius);
                        }};
            }
            default:
                return line(x1, y1, x2, y2, colour, penWidth, DrawStyle::Solid);
        }
    }

    static Drawing line(double x1, double y1, double x2, double y2, const QColor& colour, int width,
                        DrawStyle style)
    {
        return {"line from " + std::to_string(x1) + ", " + std::to_string(y1) + " to " + std::to_string(x2) +
                    ", " + std::to_string(y2) + ", " + std::to_string(width) + " wide",
                [=](SurfacePicture& p) {
                    p.setDrawWidth(width);
                    p.setDrawStyle(style);
                    p.line(x1, y1, x2, y2, colour);
                }};
    }

    Sequence sequence_;
    std::mt19937 random_;
    QColor background_ = QColor(PendulumYellow);
    SurfacePicture picture_;
    SurfacePicture backdrop_;
    bool usingBackdrop_ = false;
    std::vector<Drawing> backdropDrawings_;
    std::unique_ptr<SurfacePicture> reference_;
    std::string done_;
};

class RandomFrames : public testing::TestWithParam<Sequence> {};

TEST_P(RandomFrames, ShowWhatAPlainDrawingShowsAndReportEveryChange)
{
    Frames frames(GetParam());
    for (int i = 0; i < 1000; ++i) {
        ASSERT_TRUE(frames.frame()) << "frame " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, RandomFrames,
    testing::Values(Sequence{"Ratio1", QSize(157, 91), 1, QImage::Format_RGB32, 1},
                    Sequence{"Ratio1Tall", QSize(61, 203), 1, QImage::Format_ARGB32_Premultiplied, 2},
                    Sequence{"Ratio1_25", QSize(157, 91), 1.25, QImage::Format_ARGB32_Premultiplied, 3},
                    Sequence{"Ratio1_5", QSize(133, 77), 1.5, QImage::Format_RGB32, 4},
                    Sequence{"Ratio2", QSize(101, 67), 2, QImage::Format_ARGB32_Premultiplied, 5},
                    Sequence{"Ratio3", QSize(87, 53), 3, QImage::Format_RGB32, 6}),
    [](const testing::TestParamInfo<Sequence>& info) { return info.param.name; });

}  // namespace
