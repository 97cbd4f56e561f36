// Drawing on whole device pixels, so that a line is as wide on every side at any device pixel ratio.
#pragma once

#include <QRect>
#include <QTransform>

class QPainter;
class QPixmap;

namespace quorbin {

// Device pixels of a line one pixel wide at `ratio`: the whole device pixels that the ratio holds,
// at least one. Every line of the window's edges, outlines, borders and focus ring follows this one
// rule, so that at a fractional ratio no line comes out wider than another, and two edge lines, a
// focus ring and a line of air still fit round the small pictures of a button 25 pixels high.
int lineWidth(qreal ratio);

// Turns a painter to device pixels for as long as it lives: rectangles given in the painter's own
// coordinates become the device pixels that a fill of them covers, and one pixel's line becomes
// lineWidth() device pixels of the device's ratio. Inside its life the painter draws on device
// pixels: another one made then takes device pixels as they are.
class DevicePixels {
public:
    explicit DevicePixels(QPainter& p);
    ~DevicePixels();
    DevicePixels(const DevicePixels&) = delete;
    DevicePixels& operator=(const DevicePixels&) = delete;

    // `r` on device pixels: each edge on the device pixel boundary nearest to it, as Qt fills it.
    QRect map(const QRect& r) const;
    // The device pixel nearest to the point `at`.
    QPoint map(QPoint at) const;
    int line() const { return line_; }

    // The outline of `r`, `width` device pixels wide inside it.
    void outline(const QRect& r, int width, const QColor& colour) const;
    // `picture` with its top-left device pixel at `at`, one of its pixels on one device pixel.
    void drawPixmap(QPoint at, const QPixmap& picture) const;

private:
    QPainter& p_;
    QTransform toDevice_;
    int line_;
};

} // namespace quorbin
