// The table of keys: what each key does with each control holding the focus, on the start screen
// and in a game; a key of the whole window; the keys that press each control.
#include "gamefixture.h"
#include "keytable.h"

#include <string>
#include <vector>

namespace quorbin::test {
namespace {

using Keys = std::vector<std::string_view>;

class KeyTable : public GameTest {
protected:
    int at(const std::string& name) const { return name.empty() ? -1 : findControl(form.controls(), name); }
    std::string name(int n) const { return n < 0 ? "" : form.controls()[std::size_t(n)].name; }
};

struct KeyCase {
    bool inGame; // after ENTRA
    const char* focused;
    const char* key;
    // What it does, on which control; "" for nothing.
    KeyDoes does;
    const char* control;
    SliderKey step = SliderKey::Left;
};

void PrintTo(const KeyCase& c, std::ostream* out)
{
    *out << c.key << " on " << (*c.focused ? c.focused : "nothing") << (c.inGame ? " in a game" : "");
}

TEST_F(KeyTable, EachKeyOnEachKindOfControl)
{
    using D = KeyDoes;
    using S = SliderKey;
    const KeyCase cases[] = {
        {false, "Command3(0)", "Space", D::Hold, "Command3(0)"},
        {false, "Command3(0)", "Enter", D::Click, "Command3(0)"},
        {false, "Command3(0)", "ArrowDown", D::Click, ""},
        {false, "Option1(0)", "Space", D::Hold, "Option1(0)"},
        {false, "Option1(0)", "ArrowDown", D::OtherOption, "Option1(1)"},
        {false, "Option1(0)", "ArrowRight", D::OtherOption, "Option1(1)"},
        {false, "Option1(1)", "ArrowUp", D::OtherOption, "Option1(0)"},
        {false, "Option1(1)", "ArrowLeft", D::OtherOption, "Option1(0)"},
        {false, "Option1(0)", "Enter", D::Click, ""},
        {false, "Label8", "ArrowLeft", D::SliderStep, "Label8", S::Left},
        {false, "Label8", "ArrowRight", D::SliderStep, "Label8", S::Right},
        {false, "Label8", "ArrowDown", D::SliderStep, "Label8", S::Down},
        {false, "Label8", "ArrowUp", D::SliderStep, "Label8", S::Up},
        {false, "Label8", "PageDown", D::SliderStep, "Label8", S::PageDown},
        {false, "Label8", "PageUp", D::SliderStep, "Label8", S::PageUp},
        {false, "Label8", "Home", D::SliderStep, "Label8", S::Home},
        {false, "Label8", "End", D::SliderStep, "Label8", S::End},
        {false, "Label8", "Space", D::Click, ""},
        {false, "Label8", "Enter", D::Click, ""},
        {false, "", "Space", D::Click, ""},
        {false, "Command3(0)", "R", D::Click, ""},
        {false, "Command3(0)", "space", D::Click, ""},
        {true, "Pict(2)", "Space", D::Hold, "Pict(2)"},
        {true, "Pict(2)", "Enter", D::Click, ""},
        {true, "Command1", "Enter", D::Click, "Command1"},
        {true, "Command4(3)", "Enter", D::Click, "Command4(3)"},
        {true, "Option2(0)", "ArrowRight", D::OtherOption, "Option2(1)"},
        // The start screen's pair is out of sight in a game: its arrows choose nothing.
        {true, "Option1(0)", "ArrowDown", D::Click, ""},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c));
        if (c.inGame && form.Frame4.Visible)
            enterTarget();
        const std::optional<KeyAction> action = keyAction(form.controls(), at(c.focused), c.key);
        if (!*c.control) {
            EXPECT_FALSE(action.has_value()) << name(action ? action->control : -1);
            continue;
        }
        // An if rather than ASSERT_TRUE, which clang-tidy's optional check does not see through.
        if (!action) {
            FAIL() << c.key << " does nothing";
        }
        EXPECT_EQ(int(action->does), int(c.does));
        EXPECT_EQ(name(action->control), c.control);
        if (c.does == D::SliderStep) {
            EXPECT_EQ(int(action->step), int(c.step));
        }
    }
}

// A key of the whole window clicks its control wherever the focus is, with none too, but only
// while the mouse could click it; a key of the focused control comes first.
TEST_F(KeyTable, AKeyOfTheWholeWindow)
{
    const KeyRow rows[] = {
        {"Space", AccessibleRole::PushButton, KeyDoes::Hold},
        {"R", AccessibleRole::None, KeyDoes::Click, SliderKey::Left, "Command1"},
        {"Space", AccessibleRole::None, KeyDoes::Click, SliderKey::Left, "Command5"},
    };
    // LANCIO lies under the start screen.
    EXPECT_FALSE(keyAction(form.controls(), at("Command3(0)"), "R", rows).has_value());
    enterTarget();
    for (const char* focused : {"Pict(0)", "Command6", "Option2(1)", ""}) {
        const std::optional<KeyAction> action = keyAction(form.controls(), at(focused), "R", rows);
        if (!action) {
            FAIL() << "R does nothing from " << focused;
        }
        EXPECT_EQ(name(action->control), "Command1") << focused;
        EXPECT_EQ(int(action->does), int(KeyDoes::Click));
    }
    const std::optional<KeyAction> onButton = keyAction(form.controls(), at("Command6"), "Space", rows);
    const std::optional<KeyAction> onDie = keyAction(form.controls(), at("Pict(0)"), "Space", rows);
    if (!onButton || !onDie) {
        FAIL() << "Space does nothing";
    }
    EXPECT_EQ(name(onButton->control), "Command6");
    EXPECT_EQ(name(onDie->control), "Command5");
    EXPECT_EQ(shortcutKeys(form.controls(), at("Command1"), rows), (Keys{"R"}));
    EXPECT_EQ(pressingKeys(form.controls(), at("Command1"), rows), (Keys{"Space", "R"}));
    EXPECT_EQ(pressingKeys(form.controls(), at("Command5"), rows), (Keys{"Space", "Space"}));
    EXPECT_EQ(shortcutKeys(form.controls(), at("Command6"), rows), Keys{});
}

TEST_F(KeyTable, TheKeysThatPressEachControl)
{
    const std::pair<const char*, Keys> cases[] = {
        {"Command1", {"Space", "Enter"}},
        {"Command4(0)", {"Space", "Enter"}},
        {"Pict(0)", {"Space"}},
        {"Option1(1)", {"Space"}},
        {"Label8", {}},
        {"Label5", {}},
        {"Frame1", {}},
    };
    for (const auto& [control, keys] : cases)
        EXPECT_EQ(pressingKeys(form.controls(), at(control)), keys) << control;
    EXPECT_EQ(pressingKeys(form.controls(), -1), Keys{});
    // The game's table has no key of the whole window.
    for (int n = 0; n < int(form.controls().size()); ++n)
        EXPECT_EQ(shortcutKeys(form.controls(), n), Keys{}) << name(n);
}

TEST(KeyNames, EachKeyOnceInItsFirstRowsOrder)
{
    EXPECT_EQ(keyNames(), (Keys{"Space", "Enter", "ArrowLeft", "ArrowRight", "ArrowUp", "ArrowDown", "PageDown",
                                "PageUp", "Home", "End"}));
}

} // namespace
} // namespace quorbin::test
