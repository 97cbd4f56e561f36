// How the window meets the desktop: the hand pointer as large as the platform's arrow, the window
// icon in the sizes of title bars and task bars once the first frame is up, and a maximise that
// the window refuses.
#include "windowfixture.h"

#include "imagestore.h"
#include "layout.h"
#include "paintcounter.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <vector>

namespace quorbin::test {
namespace {

struct PointerCase {
    qreal screenRatio;
    int themeSize; // XCURSOR_SIZE, 0 for unset
    bool themeScales;
    qreal expected;
};

TEST(PointerRatio, FollowsTheScreenAndALargerTheme)
{
    const PointerCase cases[] = {
        {1, 0, false, 1},   {2, 0, false, 2},    {1.5, 0, false, 1.5}, {1, 24, false, 1},
        {1, 32, false, 1},  {1, 48, false, 1.5}, {2, 48, false, 2},    {1, 96, false, 3},
        {1, 48, true, 1.5}, {2, 48, true, 3},    {2, 24, true, 2},     {1.25, 0, true, 1.25},
    };
    for (const PointerCase& c : cases)
        EXPECT_DOUBLE_EQ(pointerRatio(c.screenRatio, c.themeSize, c.themeScales), c.expected)
            << "ratio " << c.screenRatio << ", theme " << c.themeSize << (c.themeScales ? " scaled" : "");
}

// A widget that asks for the hand before it is drawn keeps the arrow and waits for it; the last
// wish counts, before the drawing as after it.
TEST(HandPointer, ComesWithItsDrawingAndFollowsTheLastWish)
{
    struct Case {
        std::vector<bool> before, after; // pointWith's `hand`, before and after drawHand
        Qt::CursorShape expected;
    };
    const Case cases[] = {
        {{true}, {}, Qt::BitmapCursor},
        {{true, false}, {}, Qt::ArrowCursor},
        {{false, true}, {}, Qt::BitmapCursor},
        {{true, true}, {}, Qt::BitmapCursor},
        {{}, {}, Qt::ArrowCursor},
        {{}, {true}, Qt::BitmapCursor},
        {{true}, {false}, Qt::ArrowCursor},
        {{true, false}, {true}, Qt::BitmapCursor},
    };
    for (std::size_t n = 0; n < std::size(cases); ++n) {
        SCOPED_TRACE(n);
        const Case& c = cases[n];
        ImageStore images;
        QWidget window;
        QWidget& w = *new QWidget(&window); // a control, as the window's controls are
        for (const bool hand : c.before)
            images.pointWith(w, hand);
        EXPECT_EQ(w.cursor().shape(), Qt::ArrowCursor) << "the hand before its drawing";
        images.drawHand();
        for (const bool hand : c.after)
            images.pointWith(w, hand);
        EXPECT_EQ(w.cursor().shape(), c.expected);
        EXPECT_EQ(w.testAttribute(Qt::WA_SetCursor), c.expected == Qt::BitmapCursor);
    }
}

TEST_F(WindowTest, HandPointerIsDrawnAtTheScreenRatioWithItsHotSpotScaled)
{
    const qreal ratio = pointerRatio(view.devicePixelRatioF(), qEnvironmentVariableIntValue("XCURSOR_SIZE"),
                                     QGuiApplication::platformName() == "wayland");
    for (const char* name : {"Command3(0)", "Option1(0)", "Option1(1)", "Label8", "Label9"}) {
        SCOPED_TRACE(name);
        const QCursor cursor = view.widget(name)->cursor();
        ASSERT_EQ(cursor.shape(), Qt::BitmapCursor);
        EXPECT_EQ(cursor.pixmap().size(), QSize(32, 32) * ratio);
        EXPECT_EQ(cursor.pixmap().devicePixelRatio(), ratio);
        EXPECT_EQ(cursor.hotSpot(), QPoint(HandHotX, HandHotY) * ratio);
    }
}

TEST_F(WindowTest, WindowIconComesInTheSizesOfTitleBarsAndTaskBars)
{
    const QIcon icon = view.windowIcon();
    QList<QSize> expected;
    for (const int size : IconSizes)
        expected.append(QSize(size, size));
    EXPECT_EQ(icon.availableSizes(), expected);
    for (const int size : IconSizes) {
        SCOPED_TRACE(size);
        const QImage image = icon.pixmap(QSize(size, size), 1.0).toImage();
        ASSERT_EQ(image.size(), QSize(size, size));
        // The whole die at every size: the pip on top light in its middle, the red faces, and the
        // corners clear.
        EXPECT_GT(image.pixelColor(size / 2, size / 4).lightness(), 180);
        EXPECT_GT(image.pixelColor(size * 11 / 16, size * 19 / 32).red(), 180);
        EXPECT_LT(image.pixelColor(size * 11 / 16, size * 19 / 32).green(), 60);
        EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0);
        EXPECT_EQ(image.pixelColor(size - 1, size - 1).alpha(), 0);
    }
    // A size in between comes scaled down from the next larger one; a larger one, as the
    // largest, since a title bar shows it no sharper blown up.
    const struct {
        int asked, given;
    } others[] = {{24, 24}, {12, 12}, {128, 64}};
    for (const auto& other : others) {
        SCOPED_TRACE(other.asked);
        EXPECT_EQ(icon.actualSize(QSize(other.asked, other.asked)), QSize(other.given, other.given));
        const QImage image = icon.pixmap(QSize(other.asked, other.asked), 1.0).toImage();
        ASSERT_EQ(image.size(), QSize(other.given, other.given));
        EXPECT_GT(image.pixelColor(other.given / 2, other.given / 4).lightness(), 180);
    }
}

// Records how many paints the window had seen when its icon arrived and when the first control
// took the hand pointer. (Showing the window sends an icon change too, with no icon yet.)
class Arrivals : public QObject {
public:
    Arrivals(QWidget& window, const PaintCounter& paints) : window_(window), paints_(paints)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }
    long long paintsBeforeIcon = -1;
    long long paintsBeforeHand = -1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::WindowIconChange && watched == &window_ && !window_.windowIcon().isNull()
            && paintsBeforeIcon < 0)
            paintsBeforeIcon = paints_.total;
        if (event->type() == QEvent::CursorChange && watched->isWidgetType() && paintsBeforeHand < 0) {
            const auto* w = static_cast<QWidget*>(watched);
            if (w->window() == &window_ && w->cursor().shape() == Qt::BitmapCursor)
                paintsBeforeHand = paints_.total;
        }
        return false;
    }

private:
    const QWidget& window_;
    const PaintCounter& paints_;
};

// Nothing of the icon or the hand pointer is drawn or given to the platform on the way to the
// first frame: they come once the window has painted.
TEST(FirstFrame, IconAndHandPointerArriveAfterIt)
{
    QueueRandom random;
    Form1 form(random);
    FormView view(form);
    view.setHintTimerEnabled(false);
    view.load();
    const PaintCounter paints(view);
    const Arrivals arrivals(view, paints);
    view.show();
    EXPECT_TRUE(view.windowIcon().isNull()) << "set before the window was exposed";
    EXPECT_EQ(view.widget("Command3(0)")->cursor().shape(), Qt::ArrowCursor) << "the hand before the first frame";
    EXPECT_FALSE(view.settled());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    ASSERT_TRUE(QTest::qWaitFor([&view] { return view.settled(); }, 5000));
    EXPECT_FALSE(view.windowIcon().isNull());
    EXPECT_FALSE(view.windowHandle()->icon().isNull());
    EXPECT_EQ(view.widget("Command3(0)")->cursor().shape(), Qt::BitmapCursor);
    EXPECT_GT(arrivals.paintsBeforeIcon, 0) << "the icon came before the first paint";
    EXPECT_GT(arrivals.paintsBeforeHand, 0) << "the hand came before the first paint";
}

TEST_F(WindowTest, MaximisingGivesTheNormalStateBack)
{
    const QRect before = view.geometry();
    view.setWindowState(Qt::WindowMaximized); // as a title bar's maximise button does
    EXPECT_TRUE(QTest::qWaitFor([this] { return !(view.windowState() & Qt::WindowMaximized); }, 1000));
    EXPECT_EQ(view.geometry().size(), before.size());
    EXPECT_EQ(view.size(), QSize(ClientWidth, ClientHeight));
    // Minimising is left alone.
    view.setWindowState(Qt::WindowMinimized);
    QCoreApplication::processEvents();
    EXPECT_TRUE(view.windowState() & Qt::WindowMinimized);
}

} // namespace
} // namespace quorbin::test
