// The pictures as pixmaps, drawn once per device pixel ratio on first use and then kept.
#pragma once

#include "controls.h"
#include "pictures.h"

#include <QCursor>
#include <QIcon>
#include <QPixmap>

#include <map>
#include <tuple>
#include <vector>

class QWidget;

namespace quorbin {

class ImageStore {
public:
    // The picture at `ratio`; `greyed` gives it as a disabled button shows it.
    const QPixmap& pixmap(Image image, qreal ratio, bool greyed = false);
    const QPixmap& pixmap(Artwork artwork, qreal ratio);

    // The hand pointer, for controls whose MousePointer is 99, as large as the platform's arrow
    // on a screen of the ratio last given to setScreenRatio.
    const QCursor& handCursor();
    // Gives `w` the hand pointer (`hand`) or the arrow. Until drawHand() has run, a widget that
    // asks for the hand keeps the arrow and waits for it.
    void pointWith(QWidget& w, bool hand);
    // Draws the hand and gives it to the widgets that wait for it; from then on pointWith gives
    // it at once. The window calls it once its first frame is up: the hand is not in that frame.
    void drawHand();
    // Follows the window to a screen of device pixel ratio `ratio`; true if the hand changes.
    bool setScreenRatio(qreal ratio);
    // The window icon in each size of IconSizes, every one drawn afresh.
    QIcon windowIcon();

private:
    std::map<std::tuple<int, qreal, bool>, QPixmap> images_;
    std::map<std::tuple<int, qreal>, QPixmap> artwork_;
    std::map<qreal, QCursor> hands_;
    qreal pointerRatio_ = 1;
    bool handDrawn_ = false;
    std::vector<QWidget*> waiting_;
};

// Device pixels per pixel of the hand pointer, so that it matches the arrow: the screen's ratio,
// or more where the pointer theme is set larger. `themeSize` is the theme's size (XCURSOR_SIZE,
// 0 when unset), which X11 takes in device pixels and Wayland (`themeScales`) in scaled pixels.
qreal pointerRatio(qreal screenRatio, int themeSize, bool themeScales);

// The sizes in which the window offers its icon: those of title bars, task bars and window
// switchers. Desktops take larger ones from the installed icon theme, as the window's class
// names the desktop entry, so the window sends the X server no more than it needs.
inline constexpr int IconSizes[] = {16, 32, 48, 64};

} // namespace quorbin
