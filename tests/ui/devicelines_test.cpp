// The lines of the three-dimensional look, the frame outlines, the label borders and the focus ring,
// measured in device pixels on the real window as the display server holds it, at the ratio the
// run gives (QT_SCALE_FACTOR under Xvfb): every line as wide as lineWidth() on each side, nothing of
// a control's colour outside its outline, and the focus ring clear of every caption and picture.
#include "windowfixture.h"

#include "bevel.h"
#include "devicepixels.h"
#include "pictureboxwidget.h"
#include "pushbutton.h"

#include <QApplication>

#include <cmath>
#include <cstdint>

namespace quorbin::test {
namespace {

enum class Side : std::uint8_t { Left, Right, Top, Bottom };

const char* sideName(Side side)
{
    switch (side) {
    case Side::Left: return "left";
    case Side::Right: return "right";
    case Side::Top: return "top";
    case Side::Bottom: return "bottom";
    }
    return "";
}

class DeviceLines : public WindowTest {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "reads the window back from an X server: runs under Xvfb";
        ratio = view.devicePixelRatioF();
        line = lineWidth(ratio);
        view.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
    }

    // The device pixels a control covers in the window: its edges on the nearest device pixel.
    QRect deviceRect(const QWidget* w) const
    {
        const QRectF at(QRectF(w->mapTo(&view, QPoint(0, 0)), QSizeF(w->size())));
        return QRect(QPoint(qRound(at.left() * ratio), qRound(at.top() * ratio)),
                     QPoint(qRound(at.right() * ratio) - 1, qRound(at.bottom() * ratio) - 1));
    }

    QImage held()
    {
        QImage image = shot();
        EXPECT_FALSE(image.isNull());
        return image;
    }

    QString focused() const
    {
        const QWidget* w = QApplication::focusWidget();
        return w ? w->objectName() : QString();
    }

    // Tabs to `name`, at least once, so that the window shows the focus.
    void focusOn(const QString& name)
    {
        QTest::keyClick(view.windowHandle(), Qt::Key_Tab);
        for (int n = 0; n < 40 && focused() != name; ++n)
            QTest::keyClick(view.windowHandle(), Qt::Key_Tab);
        ASSERT_EQ(focused(), name);
    }

    qreal ratio = 1;
    int line = 1;
};

// The colours met going from `from` in steps of `step` for `count` pixels, as runs.
struct ColourRun {
    QRgb colour;
    int length;
};
std::vector<ColourRun> runs(const QImage& image, QPoint from, QPoint step, int count)
{
    std::vector<ColourRun> found;
    for (QPoint at = from; count-- > 0 && image.rect().contains(at); at += step) {
        const QRgb c = image.pixel(at) | 0xFF000000;
        if (!found.empty() && found.back().colour == c)
            ++found.back().length;
        else
            found.push_back({c, 1});
    }
    return found;
}

std::string describe(const std::vector<ColourRun>& found)
{
    std::string text;
    for (const ColourRun& r : found)
        text += QColor(r.colour).name().toStdString() + "×" + std::to_string(r.length) + " ";
    return text;
}

struct EdgeCase {
    const char* name;
    const char* control;
    std::vector<const char*> lines; // driver lines that bring the control on screen
    Side side;
    std::vector<QColor> colours; // the lines from the outside in
};

const QColor Black(0, 0, 0);
const std::vector<QColor> EtchedTopLeft = {edge::Shadow, edge::Highlight};
const std::vector<QColor> EtchedBottomRight = {edge::Highlight, edge::Shadow};
const std::vector<QColor> RaisedTopLeft = {edge::Highlight, edge::Light};
const std::vector<QColor> RaisedBottomRight = {edge::DarkShadow, edge::Shadow};
const std::vector<QColor> SunkenTopLeft = {edge::Shadow, edge::DarkShadow};
const std::vector<QColor> SunkenBottomRight = {edge::Highlight, edge::Light};

// Sides that no other control covers or touches: a frame's side that another frame overlaps by a
// pixel, or a score label's left border under its button's edge, show two lines in one.
const EdgeCase EdgeCases[] = {
    {"FrameLeft", "Frame6", {}, Side::Left, EtchedTopLeft},
    {"FrameTop", "Frame6", {}, Side::Top, EtchedTopLeft},
    {"FrameBottom", "Frame6", {}, Side::Bottom, EtchedBottomRight},
    {"FrameRight", "Frame5(0)", {}, Side::Right, EtchedBottomRight},
    {"LabelTop", "Label1(0)", {"click Command3(0)"}, Side::Top, {Black}},
    {"LabelRight", "Label1(5)", {"click Command3(0)"}, Side::Right, {Black}},
    {"LabelBottom", "Label1(12)", {"click Command3(0)"}, Side::Bottom, {Black}},
    {"ButtonLeft", "Command1", {"click Command3(0)"}, Side::Left, RaisedTopLeft},
    {"ButtonTop", "Command1", {"click Command3(0)"}, Side::Top, RaisedTopLeft},
    {"ButtonRight", "Command1", {"click Command3(0)"}, Side::Right, RaisedBottomRight},
    {"ButtonBottom", "Command6", {"click Command3(0)"}, Side::Bottom, RaisedBottomRight},
    {"DieLeft", "Pict(0)", {"click Command3(0)"}, Side::Left, SunkenTopLeft},
    {"DieTop", "Pict(0)", {"click Command3(0)"}, Side::Top, SunkenTopLeft},
    {"DieRight", "Pict(0)", {"click Command3(0)"}, Side::Right, SunkenBottomRight},
    {"DieBottom", "Pict(0)", {"click Command3(0)"}, Side::Bottom, SunkenBottomRight},
};

void PrintTo(const EdgeCase& c, std::ostream* out) { *out << c.name; }

class Edges : public DeviceLines, public ::testing::WithParamInterface<EdgeCase> {};

// From just outside the control to its middle, across the side: something that is not the
// control's face, then each line lineWidth() device pixels wide, then the face.
TEST_P(Edges, EachLineIsOneLineWideWithNothingOfTheFaceOutside)
{
    const EdgeCase& c = GetParam();
    for (const char* l : c.lines)
        play({l});
    const QWidget* w = view.widget(c.control);
    ASSERT_TRUE(w && w->isVisible());
    const QImage image = held();
    ASSERT_FALSE(image.isNull());
    const QRect r = deviceRect(w);
    const QPoint middle = r.center();
    const int before = 3 * line + 2; // pixels outside the edge where the scan starts
    QPoint from, step;
    switch (c.side) {
    case Side::Left: from = {r.left() - before, middle.y()}, step = {1, 0}; break;
    case Side::Right: from = {r.right() + before, middle.y()}, step = {-1, 0}; break;
    case Side::Top: from = {middle.x(), r.top() - before}, step = {0, 1}; break;
    case Side::Bottom: from = {middle.x(), r.bottom() + before}, step = {0, -1}; break;
    }
    const int count = before + 4 * line + 4;
    const std::vector<ColourRun> found = runs(image, from, step, count);
    SCOPED_TRACE(std::string(sideName(c.side)) + " of " + c.control + ": " + describe(found));
    const QRgb first = c.colours.front().rgb();
    const auto outline =
        std::find_if(found.begin(), found.end(), [first](const ColourRun& r) { return r.colour == first; });
    ASSERT_TRUE(outline != found.end()) << "no outline";
    ASSERT_TRUE(outline != found.begin()) << "the scan started inside the outline";
    // What lies outside the outline belongs to the control's surroundings, never to its face.
    const QRgb face = found.back().colour;
    for (auto outside = found.begin(); outside != outline; ++outside)
        EXPECT_NE(outside->colour, face) << "the face shows outside the outline";
    auto next = outline;
    for (const QColor& colour : c.colours) {
        ASSERT_TRUE(next != found.end()) << "fewer lines than " << c.colours.size();
        EXPECT_EQ(QColor(next->colour).name().toStdString(), colour.name().toStdString());
        EXPECT_EQ(next->length, line);
        ++next;
    }
    ASSERT_TRUE(next != found.end()) << "no face after the lines";
    EXPECT_EQ(next->colour, face) << "the face does not follow the lines";
}

INSTANTIATE_TEST_SUITE_P(Sides, Edges, ::testing::ValuesIn(EdgeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// What lies inside a control's ring: a caption or a picture with as much air on every side, a die's
// pips at any distance, or nothing (a slider's track, whose fill shows another colour).
enum class Content : std::uint8_t { Centred, Anywhere, None };

struct RingCase {
    const char* control;
    std::vector<const char*> lines; // driver lines that bring the control on screen
    Content content;
    bool sides = true; // false where the content leaves no room for air at its sides
};

const RingCase RingCases[] = {
    {"Option1(0)", {}, Content::Centred},                     // two lines of caption
    {"Command3(0)", {}, Content::Centred},                    // "ENTRA"
    {"Label8", {}, Content::None},                            // the slider's track
    {"Command1", {"click Command3(0)"}, Content::Centred},    // "LANCIO 0"
    {"Command4(0)", {"click Command3(0)"}, Content::Centred}, // the small dice picture
    // The five small dice, 66 pixels wide in a button of 73: inside the button's edges there is no
    // room for the ring and a line of air at their sides, so there the ring lies along the edges.
    {"Command4(7)", {"click Command3(0)"}, Content::Centred, false},
    {"Command4(8)", {"click Command3(0)"}, Content::Centred},                                  // "TRIS"
    {"Option2(0)", {"click Command3(0)"}, Content::Centred},                                   // "DADI"
    {"Pict(0)", {"click Command3(0)", "rand 0 0 0 0 0", "click Command1"}, Content::Anywhere}, // a die
};

void PrintTo(const RingCase& c, std::ostream* out) { *out << c.control; }

class FocusRing : public DeviceLines, public ::testing::WithParamInterface<RingCase> {};

// The ring is what changes when the control takes the focus. Its black line is lineWidth() wide on
// every side, and so is its white one where the face is not white; no pixel of content (anything
// other than the face, inside the control's edges) lies on or next to the ring, and the content
// has as much air above it as below.
TEST_P(FocusRing, IsEvenAndKeepsClearOfTheContent)
{
    const RingCase& c = GetParam();
    for (const char* l : c.lines)
        play({l});
    QWidget* w = view.widget(c.control);
    ASSERT_TRUE(w && w->isVisible());
    const QImage plain = held();
    focusOn(w->objectName());
    const QImage ringed = held();
    ASSERT_FALSE(plain.isNull());
    ASSERT_FALSE(ringed.isNull());
    // Inside the control's edges: the two lines of a button or a box; a label or an option has none.
    const bool edged = dynamic_cast<PushButton*>(w) || dynamic_cast<PictureBoxWidget*>(w);
    const int edges = edged ? 2 * line : 0;
    const QRect inside = deviceRect(w).adjusted(edges, edges, -edges, -edges);
    QRect ring;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (plain.pixel(x, y) != ringed.pixel(x, y))
                ring |= QRect(x, y, 1, 1);
    ASSERT_FALSE(ring.isEmpty()) << "no ring drawn";
    // The ring's lines across the middle of each side, from the outside in. Where the white line
    // lies on a white face it changes nothing, and the ring's outer edge is a line further out.
    const QPoint middle = ring.center();
    const std::pair<QPoint, QPoint> scans[] = {{{ring.left(), middle.y()}, {1, 0}},
                                               {{ring.right(), middle.y()}, {-1, 0}},
                                               {{middle.x(), ring.top()}, {0, 1}},
                                               {{middle.x(), ring.bottom()}, {0, -1}}};
    QRect outer = ring;
    for (const auto& [from, step] : scans) {
        if (!c.sides && step.y() == 0)
            continue; // the sides lie on the content's own edge
        const std::vector<ColourRun> found = runs(ringed, from, step, 2 * line + 1);
        SCOPED_TRACE(describe(found));
        ASSERT_GE(found.size(), 2u);
        std::size_t black = 0;
        if (found[0].colour == QColor(Qt::white).rgb()) {
            EXPECT_EQ(found[0].length, line) << "white line";
            black = 1;
        } else {
            for (int k = 1; k <= line; ++k)
                EXPECT_EQ(ringed.pixel(from - k * step) | 0xFF000000, QColor(Qt::white).rgb()) << "white line";
            const QPoint out = -line * step;
            outer.adjust(std::min(out.x(), 0), std::min(out.y(), 0), std::max(out.x(), 0), std::max(out.y(), 0));
        }
        EXPECT_EQ(found[black].colour, QColor(Qt::black).rgb());
        EXPECT_EQ(found[black].length, line) << "black line";
    }
    if (c.content == Content::None)
        return;
    // The content: what differs from the face in the control without its ring.
    const QRgb face = plain.pixel(inside.topLeft()) | 0xFF000000;
    QRect content;
    bool touches = false;
    const QRect inner = outer.adjusted(2 * line, 2 * line, -2 * line, -2 * line);
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            if ((plain.pixel(x, y) | 0xFF000000) == face)
                continue;
            if (inner.contains(x, y))
                content |= QRect(x, y, 1, 1);
            // On the ring, or next to it on either side; at the sides only where there is room.
            const QRect band = c.sides ? outer : QRect(inside.left(), outer.top(), inside.width(), outer.height());
            const QRect clear = c.sides ? inner : QRect(inside.left(), inner.top(), inside.width(), inner.height());
            if (band.adjusted(-1, -1, 1, 1).contains(x, y) && !clear.adjusted(1, 1, -1, -1).contains(x, y))
                touches = true;
        }
    }
    EXPECT_FALSE(touches) << "content within a device pixel of the ring";
    if (c.content == Content::Centred) {
        ASSERT_FALSE(content.isEmpty()) << "no content inside the ring";
        EXPECT_EQ(content.top() - inner.top(), inner.bottom() - content.bottom())
            << "air above " << content.top() - inner.top() << ", below " << inner.bottom() - content.bottom();
        if (c.sides) {
            EXPECT_EQ(content.left() - inner.left(), inner.right() - content.right())
                << "air left " << content.left() - inner.left() << ", right " << inner.right() - content.right();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Controls, FocusRing, ::testing::ValuesIn(RingCases),
                         [](const auto& info) { return testNameOf(info.param.control); });

} // namespace
} // namespace quorbin::test
