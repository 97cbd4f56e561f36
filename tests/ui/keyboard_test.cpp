// The keyboard: Tab in reading order over what the mouse could reach, Space to press, a whole game
// without the mouse.
#include "windowfixture.h"

#include <QKeySequence>

namespace quorbin::test {
namespace {

class Keyboard : public WindowTest {
protected:
    Keyboard()
    {
        view.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&view));
    }

    QString focused() const
    {
        const QWidget* w = QApplication::focusWidget();
        return w ? w->objectName() : QString();
    }

    // The names the focus visits from the next Tab on, until it comes round again.
    std::vector<std::string> tabCycle()
    {
        std::vector<std::string> names;
        for (int n = 0; n < 40; ++n) {
            QTest::keyClick(view.windowHandle(), Qt::Key_Tab);
            const std::string name = focused().toStdString();
            if (!names.empty() && name == names.front())
                break;
            names.push_back(name);
        }
        return names;
    }

    // Tabs to `name`, failing if the Tab chain does not reach it.
    void focusOn(const QString& name)
    {
        for (int n = 0; n < 40 && focused() != name; ++n)
            QTest::keyClick(view.windowHandle(), Qt::Key_Tab);
        ASSERT_EQ(focused(), name);
    }

    void chooseComputer()
    {
        focusOn("Option1(0)");
        QTest::keyClick(view.windowHandle(), Qt::Key_Down);
        ASSERT_EQ(focused(), "Option1(1)");
    }

    // Tabs to `name` and presses Space there.
    void press(const QString& name)
    {
        focusOn(name);
        QTest::keyClick(view.windowHandle(), Qt::Key_Space);
    }

    void queueFaces(std::initializer_list<int> faces)
    {
        for (const int f : faces)
            random.push(valueForFace(f));
    }
};

// An option pair is one stop of the Tab chain, at its chosen button; the arrow keys choose.
TEST_F(Keyboard, TabVisitsTheStartScreenThenThePanelInFront)
{
    EXPECT_EQ(tabCycle(), (std::vector<std::string>{"Command3(0)", "Label8", "Option1(0)"}));
    chooseComputer();
    EXPECT_TRUE(form.Option1[1].Value);
    EXPECT_EQ(deliveries.back(), Delivery(Source::Option1, EventType::Click, 1));
    EXPECT_FALSE(form.Frame5[0].Visible);
    EXPECT_EQ(tabCycle(), (std::vector<std::string>{"Command3(1)", "Label17", "Option1(1)"}));
    focusOn("Option1(1)");
    QTest::keyClick(view.windowHandle(), Qt::Key_Up);
    EXPECT_TRUE(form.Option1[0].Value);
    EXPECT_EQ(tabCycle(), (std::vector<std::string>{"Command3(0)", "Label8", "Option1(0)"}));
}

TEST_F(Keyboard, TabVisitsTheGameInReadingOrder)
{
    press("Command3(0)");
    ASSERT_FALSE(form.Frame4.Visible);
    std::vector<std::string> expected = {"Pict(0)",  "Pict(1)",  "Pict(2)",  "Pict(3)",   "Pict(4)",
                                         "Command1", "Command5", "Command6", "Option2(0)"};
    for (int k = 0; k < 13; ++k)
        expected.push_back("Command4(" + std::to_string(k) + ")");
    auto cycle = tabCycle();
    std::rotate(cycle.begin(), std::find(cycle.begin(), cycle.end(), "Pict(0)"), cycle.end());
    EXPECT_EQ(cycle, expected);
}

TEST_F(Keyboard, SpaceDeliversTheMouseClickAndNothingMore)
{
    press("Command3(0)");
    queueFaces({1, 2, 3, 4, 5});
    press("Command1");
    press("Pict(3)");
    EXPECT_EQ(deliveries.back(), Delivery(Source::Pict, EventType::Click, 3));
    EXPECT_EQ(form.Pict[3].BackColor, colour::Yellow);
    press("Command4(7)");
    EXPECT_EQ(deliveries.back(), Delivery(Source::Command4, EventType::Click, 7));
    ASSERT_FALSE(form.Command4[7].Enabled);
    const auto cycle = tabCycle();
    EXPECT_EQ(std::count(cycle.begin(), cycle.end(), "Command4(7)"), 0); // a used category takes no focus
    press("Command5");
    ASSERT_FALSE(form.Command5.Enabled);
    const auto after = tabCycle();
    EXPECT_EQ(std::count(after.begin(), after.end(), "Command5"), 0);
}

TEST_F(Keyboard, WholeGameFromEntraToNuovaPartita)
{
    chooseComputer();
    press("Command3(1)");
    ASSERT_FALSE(form.Frame4.Visible);
    press("Option2(0)");
    QTest::keyClick(view.windowHandle(), Qt::Key_Down); // the number style
    EXPECT_TRUE(form.Option2[1].Value);
    for (int k = 0; k < 13; ++k) {
        queueFaces({1 + k % 6, 1 + k % 6, 3, 4, 5});
        press("Command1");
        press("Pict(4)");
        queueFaces({1 + k % 6});
        press("Command1");
        random.push(0.5f);
        press(QString::fromStdString("Command4(" + std::to_string(k) + ")"));
        ASSERT_EQ(form.cont, k + 1);
    }
    EXPECT_EQ(form.Command1.Caption, "FINE ROUND");
    EXPECT_EQ(form.Pict[0].Picture, Image::BlankDie);
    press("Command5");
    EXPECT_EQ(form.hum + form.com, 1);
    EXPECT_EQ(form.Label2.Caption, "0");
    EXPECT_FALSE(random.ranDry());
    press("Command6");
    EXPECT_TRUE(form.Frame4.Visible);
    // The focus left the game for the start screen, which the keyboard reaches again.
    EXPECT_TRUE(focused().startsWith("Option1") || focused().startsWith("Command3")) << focused().toStdString();
}

struct KeyPress {
    const char* focused;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    // The click it gives, on which control; a null source for none.
    std::optional<Delivery> delivery;
    const char* focusAfter;
};

void PrintTo(const KeyPress& k, std::ostream* out)
{
    *out << QKeySequence(k.modifiers | k.key).toString().toStdString() << " on " << k.focused;
}

// In a game, each key does what the table of keys says at the control with the focus, and
// nothing where it says nothing: Enter presses a button at once, as on the page; an arrow on a
// button moves no focus; Ctrl+Space is no Space.
TEST_F(Keyboard, EachKeyByTheTableOfKeys)
{
    press("Command3(0)");
    ASSERT_FALSE(form.Frame4.Visible);
    queueFaces({1, 2, 3, 4, 5});
    press("Command1");
    const KeyPress cases[] = {
        {"Command1", Qt::Key_Return, Qt::NoModifier, Delivery(Source::Command1, EventType::Click, 0), "Command1"},
        {"Command1", Qt::Key_Enter, Qt::KeypadModifier, Delivery(Source::Command1, EventType::Click, 0), "Command1"},
        {"Command6", Qt::Key_Down, Qt::NoModifier, std::nullopt, "Command6"},
        {"Command1", Qt::Key_Right, Qt::NoModifier, std::nullopt, "Command1"},
        {"Pict(1)", Qt::Key_Return, Qt::NoModifier, std::nullopt, "Pict(1)"},
        {"Pict(1)", Qt::Key_Space, Qt::ControlModifier, std::nullopt, "Pict(1)"},
        {"Pict(1)", Qt::Key_Space, Qt::NoModifier, Delivery(Source::Pict, EventType::Click, 1), "Pict(1)"},
        {"Option2(0)", Qt::Key_Right, Qt::NoModifier, Delivery(Source::Option2, EventType::Click, 1), "Option2(1)"},
        {"Option2(1)", Qt::Key_Up, Qt::NoModifier, Delivery(Source::Option2, EventType::Click, 0), "Option2(0)"},
        {"Command4(2)", Qt::Key_R, Qt::NoModifier, std::nullopt, "Command4(2)"},
    };
    for (const KeyPress& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c));
        focusOn(c.focused);
        const auto before = deliveries.size();
        queueFaces({6});
        QTest::keyClick(view.windowHandle(), c.key, c.modifiers);
        if (c.delivery) {
            ASSERT_EQ(deliveries.size(), before + 1);
            EXPECT_EQ(deliveries.back(), *c.delivery);
        } else {
            EXPECT_EQ(deliveries.size(), before);
        }
        EXPECT_EQ(focused(), c.focusAfter);
    }
}

// Enter answers at once and once: held down, its repeats give no more throws.
TEST_F(Keyboard, EnterHeldDownClicksOnce)
{
    press("Command3(0)");
    focusOn("Command1");
    queueFaces({1, 2, 3, 4, 5, 6, 6, 6, 6, 6});
    QTest::keyPress(view.windowHandle(), Qt::Key_Return);
    for (int k = 0; k < 2; ++k) {
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
        QApplication::sendEvent(QApplication::focusWidget(), &repeat);
    }
    QTest::keyRelease(view.windowHandle(), Qt::Key_Return);
    EXPECT_EQ(deliveries.back(), Delivery(Source::Command1, EventType::Click, 0));
    EXPECT_EQ(std::count(deliveries.begin(), deliveries.end(), Delivery(Source::Command1, EventType::Click, 0)), 1);
    EXPECT_EQ(form.Command1.Caption, "LANCIO 1");
}

} // namespace
} // namespace quorbin::test
