// How the window meets the desktop: the hand pointer as large as the platform's arrow, the window
// icon in the sizes of title bars and task bars once the first frame is up, and a maximise that
// the window refuses.
#include "windowfixture.h"

#include "imagestore.h"
#include "layout.h"
#include "paintcounter.h"

#include <QGuiApplication>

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
    // The fixture's window has had its first frame; the icon follows it.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !view.windowIcon().isNull(); }, 1000));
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
}

// Records how many paints the window had seen when its icon arrived. (Showing the window sends
// an icon change too, with no icon yet.)
class IconArrival : public QObject {
public:
    IconArrival(QWidget& window, const PaintCounter& paints) : window_(window), paints_(paints)
    {
        window.installEventFilter(this);
    }
    long long paintsBefore = -1;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::WindowIconChange && !window_.windowIcon().isNull() && paintsBefore < 0)
            paintsBefore = paints_.total;
        return false;
    }

private:
    const QWidget& window_;
    const PaintCounter& paints_;
};

// Nothing of the icon is drawn or sent to the platform on the way to the first frame: it comes
// once the window has painted.
TEST(WindowIcon, ArrivesOnlyAfterTheFirstFrame)
{
    QueueRandom random;
    Form1 form(random);
    FormView view(form);
    view.setHintTimerEnabled(false);
    view.load();
    const PaintCounter paints(view);
    const IconArrival arrival(view, paints);
    view.show();
    EXPECT_TRUE(view.windowIcon().isNull()) << "set before the window was exposed";
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    ASSERT_TRUE(QTest::qWaitFor([&view] { return !view.windowIcon().isNull(); }, 1000));
    EXPECT_FALSE(view.windowHandle()->icon().isNull());
    EXPECT_GT(arrival.paintsBefore, 0) << "the icon came before the first paint";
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
