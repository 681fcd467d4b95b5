// The window over its whole screen: placed at start-up, then its frame fitted to the screen once the window
// manager has framed it.
#pragma once

#include <QMargins>
#include <QObject>

#include <optional>

class QWidget;

class ScreenFit : public QObject {
    Q_OBJECT

public:
    explicit ScreenFit(QWidget& window);

    // Maps the window smaller than its screen, at the screen's corner: xfwm4 maximizes a window mapped as
    // large as the screen and holds it there, title bar and all. fit() makes it whole once it is framed.
    void place();
    // Makes the frame cover the screen exactly. The margins are known only once the window manager has
    // framed the window; fitting once per set of margins leaves the user's own moves alone and cannot loop.
    void fit();
    // From the window's show event on, fits the window whenever the window system exposes it.
    void watchExposure();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& window_;
    std::optional<QMargins> fittedFrameMargins_;
};
