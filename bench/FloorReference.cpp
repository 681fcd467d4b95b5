// The floor for the program's CPU during a run: a bare Qt window, as large as the program's, that draws what
// a paced default run draws, 100 times a second and waking once per frame. Each frame clears the last rope
// and bob, draws a rope of 276 pixels from its pivot and a filled bob of 12 pixels radius at its end,
// swinging 60 degrees either side, and plots two dots of 2 × 2 pixels on a graph; the two views sit where
// the program's do on a 1366 × 768 screen. Each view keeps its picture in an image and repaints only the
// rectangles that changed, one by one.
#include <QApplication>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {

constexpr int FrameMs = 10;
constexpr double RopePixels = 276;
constexpr int BobRadius = 12;
constexpr double SwingRadians = 60 * 3.141592653589793 / 180;
constexpr double SwingPeriodSeconds = 6.09;
constexpr double GraphSeconds = 20;

class View : public QWidget {
public:
    View(QWidget* parent, const QRect& geometry, const QColor& background)
        : QWidget(parent),
          image_(geometry.size(), QImage::Format_ARGB32_Premultiplied),
          background_(background)
    {
        setGeometry(geometry);
        image_.fill(background_);
    }

    QImage& image() { return image_; }
    const QColor& background() const { return background_; }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(this);
        for (const QRect& part : event->region()) {
            painter.drawImage(part.topLeft(), image_, part);
        }
    }

private:
    QImage image_;
    QColor background_;
};

class Reference : public QWidget {
public:
    Reference()
    {
        setWindowTitle(QStringLiteral("Floor reference"));
        setGeometry(screen()->geometry());
        pendulum_ = new View(this, QRect(194, 2, 686, 433), QColor(255, 255, 192));
        graph_ = new View(this, QRect(194, 446, 599, 223), Qt::white);
        connect(&frames_, &QTimer::timeout, this, [this] { drawFrame(); });
        frames_.setTimerType(Qt::PreciseTimer);
        frames_.start(FrameMs);
    }

private:
    void drawFrame()
    {
        const double t = 0.01 * frame_++;
        const double angle = SwingRadians * std::cos(2 * 3.141592653589793 * t / SwingPeriodSeconds);
        const QPoint pivot(pendulum_->width() / 2, 0);
        const QPoint bob = pivot + QPoint(static_cast<int>(std::lround(RopePixels * std::sin(angle))),
                                          static_cast<int>(std::lround(RopePixels * std::cos(angle))));
        // From the corners' least and greatest coordinates: normalized() would drop the pivot's column
        // whenever the bob is left of it.
        const QRect drawn = QRect(QPoint(std::min(pivot.x(), bob.x()), pivot.y()),
                                  QPoint(std::max(pivot.x(), bob.x()), bob.y()))
                                .united(QRect(bob, bob).adjusted(-BobRadius - 1, -BobRadius - 1,
                                                                 BobRadius + 1, BobRadius + 1));
        QRegion changed(lastDrawn_);
        {
            QPainter painter(&pendulum_->image());
            painter.fillRect(lastDrawn_, pendulum_->background());
            painter.setPen(Qt::black);
            painter.drawLine(pivot, bob);
            painter.setBrush(QColor(0, 192, 192));
            painter.drawEllipse(bob, BobRadius, BobRadius);
        }
        changed += drawn;
        lastDrawn_ = drawn;
        pendulum_->update(changed);

        const int x = static_cast<int>(std::fmod(t, GraphSeconds) / GraphSeconds * graph_->width());
        const int middle = graph_->height() / 2;
        const QRect velocity(x, middle - static_cast<int>(80 * std::sin(angle)), 2, 2);
        const QRect acceleration(x, middle + static_cast<int>(60 * std::cos(angle)), 2, 2);
        {
            QPainter painter(&graph_->image());
            painter.fillRect(velocity, Qt::red);
            painter.fillRect(acceleration, Qt::blue);
        }
        graph_->update(QRegion(velocity) + acceleration);
    }

    View* pendulum_;
    View* graph_;
    QTimer frames_;
    long long frame_ = 0;
    QRect lastDrawn_;
};

}  // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    Reference window;
    window.show();
    return app.exec();
}
