// What a screen reader is told at a glance after a throw, a score, the end of a game and the tally,
// and where the focus goes after each; the notification that carries the texts stays apart from
// the window's controls.
#include "announcer.h"
#include "windowfixture.h"

#include <QAccessible>

namespace quorbin::test {
namespace {

class Announcements : public WindowTest {
protected:
    Announcements()
    {
        view.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&view));
        QObject::connect(&view.notification(), &Notification::said, [this](const QString& t) { said << t; });
    }
    // What was said since the last call, the texts one after the other.
    std::string take() { return std::exchange(said, {}).join(" | ").toStdString(); }
    QWidget* focused() const { return QApplication::focusWidget(); }
    // A turn thrown once with `faces` (1..6 each) and entered in `category`; `gain` is the
    // random number the computer's gain is drawn from, against the computer.
    void turn(std::array<int, 5> faces, const char* category, const char* gain = nullptr)
    {
        std::string rand = "rand";
        for (const int f : faces)
            rand += " " + std::to_string((f - 1) / 6.0 + 0.01);
        if (gain)
            rand += std::string(" ") + gain;
        play({rand.c_str(), "click Command1"});
        std::string click = std::string("click ") + category;
        play({click.c_str()});
    }

    QStringList said;
};

TEST_F(Announcements, ThrowsAreReadWithTheirFacesAndTheFocusGoesToTheNextChoice)
{
    play({"click Command3(0)"});
    EXPECT_EQ(take(), "VINTE: 0, PERSE: 0");
    EXPECT_EQ(focused(), view.widget("Command1"));

    play({"rand 0 0 0.2 0.5 0.9", "click Command1"});
    EXPECT_EQ(take(), "LANCIO 1: 1, 1, 2, 4, 6");
    EXPECT_EQ(focused(), view.widget("Command1"));
    play({"click Command1"}); // no die marked: nothing is thrown, and that is said
    EXPECT_EQ(take(), "NESSUN DADO SEGNATO");
    // Where-am-I on LANCIO repeats the throw.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(view.widget("Command1"))->text(QAccessible::Description),
              "LANCIO 1: 1, 1, 2, 4, 6");
    play({"click Option2(1)", "click Pict(4)", "rand 0.5", "click Command1"});
    EXPECT_EQ(take(), "LANCIO 2: 1, 1, 2, 4, 4");
    play({"click Pict(2)", "click Pict(3)", "rand 0.99 0.99", "click Command1"});
    EXPECT_EQ(take(), "LANCIO 3: 1, 1, 6, 6, 4");
    // LANCIO is done: the focus goes to the first free category, not to NUOVA PARTITA.
    EXPECT_FALSE(view.widget("Command1")->isEnabled());
    EXPECT_EQ(focused(), view.widget("Command4(0)"));

    play({"click Command4(0)"});
    EXPECT_EQ(take(), "DADI UGUALI 1: 2, GIOCATORE: 2");
    EXPECT_EQ(focused(), view.widget("Command1"));
    play({"rand 0 0 0 0 0", "click Command1", "click Command4(0)"}); // a category used: nothing
    EXPECT_EQ(take(), "LANCIO 1: 1, 1, 1, 1, 1");
    EXPECT_EQ(focused(), view.widget("Command1"));
}

TEST_F(Announcements, ScoresTheBonusAndTheEndOfAGameAgainstATarget)
{
    play({"click Command3(0)"});
    turn({6, 6, 6, 6, 6}, "Command4(5)");
    turn({5, 5, 5, 5, 5}, "Command4(4)");
    take();
    turn({4, 4, 4, 4, 1}, "Command4(3)");
    EXPECT_EQ(take(), "LANCIO 1: 4, 4, 4, 4, 1 | DADI UGUALI 4: 16, GIOCATORE: " + form.Label7.Caption + ", BONUS: SI");
    const char* rest[] = {"Command4(0)", "Command4(1)", "Command4(2)",  "Command4(6)", "Command4(7)",
                          "Command4(8)", "Command4(9)", "Command4(10)", "Command4(11)"};
    for (const char* category : rest)
        turn({1, 2, 3, 4, 6}, category);
    take();
    turn({1, 2, 3, 4, 6}, "Command4(12)");
    const std::string total = form.Label7.Caption;
    EXPECT_EQ(take(), "LANCIO 1: 1, 2, 3, 4, 6 | CHARGE: 16, GIOCATORE: " + total
                          + ". FINE ROUND, TRAGUARDO: 267, NON RAGGIUNTO");
    EXPECT_EQ(focused(), view.widget("Command5")); // LANCIO is done for the game
    // The description a reader says with the focus, through Qt's accessibility.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(view.widget("Command5"))->text(QAccessible::Description),
              "LA PARTITA FINITA CONTA COME PERSA");

    play({"click Command5"});
    EXPECT_EQ(take(), "VINTE: 0, PERSE: 1");
    EXPECT_EQ(focused(), view.widget("Command1"));
    EXPECT_EQ(view.widget("Command5")->accessibleDescription(), ""); // it counts nothing now
    play({"click Command6"});
    EXPECT_EQ(take(), "");
    EXPECT_EQ(focused(), view.widget("Option1(0)"));
}

TEST_F(Announcements, AgainstTheComputerItsScoreFollows)
{
    play({"click Option1(1)", "click Command3(1)"});
    EXPECT_EQ(take(), "VINTE: 0, PERSE: 0");
    take();
    turn({2, 2, 3, 4, 5}, "Command4(1)", "0.5");
    EXPECT_EQ(take(), "LANCIO 1: 2, 2, 3, 4, 5 | DADI UGUALI 2: 4, GIOCATORE: 4, COMPUTER: " + form.Label12.Caption);
    EXPECT_NE(form.Label12.Caption, "0");
    play({"click Command5"}); // unfinished against the computer: lost
    EXPECT_EQ(take(), "VINTE: 0, PERSE: 1");
    play({"click Command6"});
    EXPECT_EQ(focused(), view.widget("Option1(1)"));
}

// The notification is drawn nowhere and listed by no container: it never takes the focus and is
// not met by a reader walking the window.
TEST_F(Announcements, TheNotificationIsNoControl)
{
    play({"click Command3(0)"});
    auto* announcer = const_cast<Notification*>(&view.notification());
    QAccessibleInterface* note = QAccessible::queryAccessibleInterface(announcer);
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->role(), QAccessible::Notification);
    EXPECT_EQ(note->text(QAccessible::Name), "VINTE: 0, PERSE: 0");
    EXPECT_FALSE(note->state().focusable);
    EXPECT_FALSE(note->state().focused);
    EXPECT_TRUE(note->rect().isEmpty());
    EXPECT_EQ(note->childCount(), 0);
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&view);
    EXPECT_EQ(note->parent(), window);
    EXPECT_EQ(window->indexOfChild(note), -1);
    for (int k = 0; k < window->childCount(); ++k)
        EXPECT_NE(window->child(k)->object(), announcer);
}

// With a client listening, each text reaches it once: announced by the window where Qt has
// announcements, else as a new notification object with the text for its name (Qt 6.4 gives
// events to no handler while no platform client is active, so the new object is what shows it).
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
QStringList* announced = nullptr;
const QObject* announcer = nullptr;

void hear(QAccessibleEvent* event)
{
    if (announced && event->type() == QAccessible::Announcement && event->object() == announcer)
        announced->append(static_cast<QAccessibleAnnouncementEvent*>(event)->message());
}
#endif

TEST_F(Announcements, AListeningClientHearsEachTextOnce)
{
    auto* note = const_cast<Notification*>(&view.notification());
    const QAccessible::Id first = QAccessible::uniqueId(QAccessible::queryAccessibleInterface(note));
    QAccessible::setActive(true);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QStringList heard;
    announced = &heard;
    announcer = &view;
    const QAccessible::UpdateHandler before = QAccessible::installUpdateHandler(hear);
#endif
    play({"click Command3(0)"});
    const QAccessible::Id after = QAccessible::uniqueId(QAccessible::queryAccessibleInterface(note));
    QAccessible::setActive(false);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessible::installUpdateHandler(before);
    announced = nullptr;
    EXPECT_EQ(heard, QStringList{"VINTE: 0, PERSE: 0"});
    EXPECT_EQ(after, first) << "no notification object per text";
#else
    EXPECT_NE(after, first) << "a new notification object for the text";
    EXPECT_EQ(QAccessible::queryAccessibleInterface(note)->text(QAccessible::Name), "VINTE: 0, PERSE: 0");
#endif
}

// Tab and Shift+Tab stop once at an option pair, on its selected option.
TEST_F(Announcements, TabStopsAtTheSelectedOptionOfAPair)
{
    auto tab = [this](bool back) {
        QTest::keyClick(view.windowHandle(), back ? Qt::Key_Backtab : Qt::Key_Tab,
                        back ? Qt::ShiftModifier : Qt::NoModifier);
        return focused();
    };
    view.widget("Command3(0)")->setFocus(Qt::TabFocusReason);
    // Each event brings the keyboard's reach in line again, which gives both options the Tab
    // focus that Qt's own radio buttons keep for the selected one.
    play({"press Label8 100"});
    EXPECT_EQ(tab(true), view.widget("Option1(0)"));
    EXPECT_EQ(tab(false), view.widget("Command3(0)"));
    EXPECT_EQ(tab(true), view.widget("Option1(0)"));
    QTest::keyClick(view.windowHandle(), Qt::Key_Down);
    ASSERT_TRUE(form.Option1[1].Value);
    EXPECT_EQ(focused(), view.widget("Option1(1)"));
    EXPECT_EQ(tab(false), view.widget("Command3(1)"));
    play({"press Label17 100"});
    EXPECT_EQ(tab(true), view.widget("Option1(1)"));
    EXPECT_NE(tab(true), view.widget("Option1(0)")); // back past the pair: the slider at the end
    EXPECT_EQ(focused(), view.widget("Label17"));
}

} // namespace
} // namespace quorbin::test
