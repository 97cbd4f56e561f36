// The window as drawn: colours sampled inside every visible control, on the start screen and in
// play in both modes, and the blank die's ring in each die box.
#include "windowfixture.h"

#include "colournear.h"
#include "layout.h"
#include "optionbuttonwidget.h"

namespace quorbin::test {
namespace {

QColor backgroundOf(const ControlEntry& entry)
{
    return std::visit(
        [&entry](const auto* control) -> QColor {
            using Kind = std::remove_cv_t<std::remove_pointer_t<decltype(control)>>;
            if constexpr (std::is_same_v<Kind, OptionButton>)
                return toQColor(entry.placement.background);
            else if constexpr (std::is_same_v<Kind, Timer>)
                return {};
            else
                return toQColor(control->BackColor);
        },
        entry.control);
}

// A point inside the control, clear of edges, border and caption: near its bottom-left corner for
// labels (their text starts at the top), near the bottom-right corner for everything else.
QPoint samplePoint(const ControlEntry& entry, const QWidget* w)
{
    const bool label = std::holds_alternative<Label*>(entry.control);
    return label ? QPoint(3, w->height() - 3) : QPoint(w->width() - 5, w->height() - 5);
}

class Screenshot : public WindowTest {
protected:
    // Every visible control shows its background colour at its sample point, where it lies in front.
    void expectControlColours(int minimumChecked)
    {
        const QImage image = shot();
        int checked = 0;
        for (int n = 0; n < int(view.controls().size()); ++n) {
            const ControlEntry& entry = view.controls()[n];
            const QWidget* w = view.widget(n);
            if (!w || !w->isVisible() || w->width() < 8)
                continue;
            const QPoint at = w->mapTo(&view, samplePoint(entry, w));
            if (!view.rect().contains(at) || view.childAt(at) != w)
                continue; // covered there by a control in front
            ++checked;
            EXPECT_EQ(QColor(image.pixel(at)), backgroundOf(entry)) << entry.name << " at " << at.x() << "," << at.y();
        }
        EXPECT_GE(checked, minimumChecked);
    }

    // The pixel at (x, y) of the picture shown in die box k.
    QColor inDie(const QImage& image, int k, int x, int y)
    {
        const QPoint origin = view.widget("Pict(" + std::to_string(k) + ")")->mapTo(&view, QPoint(2, 2));
        return image.pixel(origin + QPoint(x, y));
    }
};

TEST_F(Screenshot, StartScreenShowsTheTargetPanel)
{
    expectControlColours(8);
    const QImage image = shot();
    EXPECT_EQ(QColor(image.pixel(5, 5)), QColor(0, 192, 0));         // Frame4, green
    EXPECT_EQ(QColor(image.pixel(200, 60)), QColor(176, 0, 0));      // Frame6, dark red
    EXPECT_EQ(QColor(image.pixel(390, 60)), QColor(255, 128, 0));    // Frame5(0), deep orange
    EXPECT_EQ(QColor(image.pixel(410, 165)), QColor(255, 255, 192)); // Label9, the fill
    EXPECT_EQ(QColor(image.pixel(590, 165)), QColor(0, 0, 255));     // Label8, the track
}

TEST_F(Screenshot, ComputerPanelAfterChoosingTheComputer)
{
    play({"click Option1(1)"});
    expectControlColours(8);
    const QImage image = shot();
    EXPECT_EQ(QColor(image.pixel(390, 60)), QColor(255, 0, 0));    // Frame5(1), red
    EXPECT_EQ(QColor(image.pixel(410, 165)), QColor(255, 255, 0)); // Label18, the fill
}

TEST_F(Screenshot, PlayInTargetModeBeforeTheFirstThrow)
{
    play({"click Command3(0)"});
    expectControlColours(50);
    const QImage image = shot();
    EXPECT_EQ(QColor(image.pixel(5, 5)), QColor(0, 255, 255)); // Frame3, cyan
    for (int k = 0; k < 5; ++k) {
        SCOPED_TRACE(k);
        const QColor green(0, 128, 0);
        EXPECT_TRUE(near(inDie(image, k, 47, 16), green));     // top of the ring
        EXPECT_TRUE(near(inDie(image, k, 47, 78), green));     // bottom
        EXPECT_TRUE(near(inDie(image, k, 16, 47), green));     // left
        EXPECT_TRUE(near(inDie(image, k, 78, 47), green));     // right
        EXPECT_EQ(inDie(image, k, 47, 47), QColor(Qt::white)); // nothing inside
        EXPECT_EQ(inDie(image, k, 3, 3), QColor(Qt::white));
    }
}

TEST_F(Screenshot, PlayInComputerModeWithMarksAndAUsedCategory)
{
    play({"click Option1(1)", "click Command3(1)", "rand 0 0.2 0.4 0.6 0.8", "click Command1", "rand 0.5",
          "click Command4(1)", "rand 0.99 0.99 0.99 0.99 0.99", "click Command1", "click Pict(1)"});
    expectControlColours(50);
    const QImage image = shot();
    EXPECT_EQ(QColor(image.pixel(5, 5)), QColor(255, 192, 128)); // Frame3, orange

    // A marked die shows its colour around the pips, an unmarked one white; the pips are red.
    EXPECT_EQ(inDie(image, 1, 3, 3), QColor(255, 255, 0));
    EXPECT_EQ(inDie(image, 1, 47, 47), QColor(255, 255, 0));
    EXPECT_EQ(inDie(image, 1, 18, 18), QColor(255, 0, 0));
    EXPECT_EQ(inDie(image, 0, 3, 3), QColor(Qt::white));
    EXPECT_EQ(inDie(image, 0, 76, 47), QColor(255, 0, 0));

    // The used category: light grey, its picture greyed (no red left on it).
    const QWidget* used = view.widget("Command4(1)");
    const QPoint origin = used->mapTo(&view, QPoint(0, 0));
    EXPECT_EQ(QColor(image.pixel(origin + QPoint(4, 4))), QColor(224, 224, 224));
    for (int y = 3; y < used->height() - 3; ++y)
        for (int x = 3; x < used->width() - 3; ++x)
            EXPECT_NE(QColor(image.pixel(origin + QPoint(x, y))), QColor(255, 0, 0));
}

TEST_F(Screenshot, NumberStyleShowsDiscsOnTheMarkingColour)
{
    play({"click Command3(0)", "click Option2(1)", "rand 0 0.2 0.4 0.6 0.8", "click Command1", "click Pict(2)"});
    const QImage image = shot();
    EXPECT_EQ(inDie(image, 0, 35, 47), QColor(192, 192, 192)); // face 1, silver
    EXPECT_EQ(inDie(image, 1, 35, 47), QColor(0, 153, 255));   // face 2, azure
    EXPECT_EQ(inDie(image, 2, 35, 47), QColor(255, 0, 0));     // face 3, red
    EXPECT_EQ(inDie(image, 2, 10, 10), QColor(255, 255, 0));   // marked: yellow outside the disc
    EXPECT_EQ(inDie(image, 3, 35, 47), QColor(255, 0, 255));
    EXPECT_EQ(inDie(image, 4, 35, 47), QColor(255, 153, 51));
}

TEST_F(Screenshot, WindowIsTheClientSizeAtRatioOne)
{
    const QImage image = shot();
    EXPECT_EQ(image.size(), QSize(776, 374));
    EXPECT_EQ(view.size(), QSize(776, 374));
    EXPECT_EQ(view.minimumSize(), view.maximumSize());
    EXPECT_TRUE(view.windowTitle().startsWith("QUORBIN"));
    EXPECT_FALSE(view.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(view.windowIcon().isNull());
}

} // namespace
} // namespace quorbin::test
