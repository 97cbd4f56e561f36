// The window on a screen of device pixel ratio 2: drawn afresh at twice the pixels, crisp.
#include "windowfixture.h"

namespace quorbin::test {
namespace {

class HighDensity : public WindowTest {
protected:
    void SetUp() override
    {
        if (view.devicePixelRatioF() != 2)
            GTEST_SKIP() << "runs with QT_SCALE_FACTOR=2, as CTest runs it";
    }
    QImage deviceShot() { return view.grab().toImage(); }
};

TEST_F(HighDensity, WindowHasTwiceThePixels)
{
    const QImage image = deviceShot();
    EXPECT_EQ(image.size(), QSize(1552, 748));
    EXPECT_EQ(image.devicePixelRatio(), 2);
}

TEST_F(HighDensity, PipsHaveOneDevicePixelOfEdge)
{
    play({"click Command3(0)", "rand 0 0 0 0 0", "click Command1"});
    const QImage image = deviceShot();
    // Die 0 shows face 1: its pip is centred on the picture's pixel (47, 47).
    const QPoint origin = view.widget("Pict(0)")->mapTo(&view, QPoint(2, 2)) * 2;
    const int row = origin.y() + 95;
    int partial = 0, red = 0;
    for (int x = origin.x(); x < origin.x() + 186; ++x) {
        const QColor c = image.pixelColor(x, row);
        if (c == QColor(255, 0, 0))
            ++red;
        else if (c != QColor(Qt::white))
            ++partial;
    }
    EXPECT_NEAR(red, 42, 2); // 21 pixels across, at two device pixels each
    EXPECT_LE(partial, 2);
}

TEST_F(HighDensity, ButtonPictureBordersAreTwoDevicePixelsWide)
{
    play({"click Command3(0)"});
    const QImage image = deviceShot();
    const QWidget* button = view.widget("Command4(0)");
    // The 27 × 14 picture is centred in the button: find its first black column on the middle row.
    const int row = (button->mapTo(&view, QPoint(0, 0)).y() + button->height() / 2) * 2;
    const int left = button->mapTo(&view, QPoint(0, 0)).x() * 2;
    int first = -1;
    for (int x = left; x < left + button->width() * 2 && first < 0; ++x)
        if (image.pixelColor(x, row) == QColor(Qt::black))
            first = x;
    ASSERT_GE(first, 0);
    EXPECT_EQ(image.pixelColor(first + 1, row), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(first + 2, row), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(first - 1, row), QColor(Qt::white));
}

TEST_F(HighDensity, HandPointerIsSixtyFourDevicePixelsWithItsHotSpotScaled)
{
    const QCursor cursor = view.widget("Command1")->cursor();
    EXPECT_EQ(cursor.pixmap().size(), QSize(64, 64));
    EXPECT_EQ(cursor.hotSpot(), QPoint(24, 2)); // X11 and Wayland take it in the image's own pixels
    const QImage hand = cursor.pixmap().toImage();
    EXPECT_GT(hand.pixelColor(24, 3).alpha(), 128); // the finger tip lies under the hot spot
    EXPECT_EQ(hand.pixelColor(24, 0).alpha(), 0);
}

} // namespace
} // namespace quorbin::test
