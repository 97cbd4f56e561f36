// Which controls take the keyboard's focus and where Tab stops, on the start screen, in a game and
// at its end: in each situation the stops in reading order, and steps of Tab from a control.
#include "gamefixture.h"
#include "taborder.h"

#include <string>
#include <vector>

namespace quorbin::test {
namespace {

using Names = std::vector<std::string>;

class TabOrder : public GameTest {
protected:
    int at(const std::string& name) const { return findControl(form.controls(), name); }
    Names stops() const
    {
        Names names;
        for (const int n : tabStops(form.controls()))
            names.push_back(form.controls()[std::size_t(n)].name);
        return names;
    }
    std::string step(const std::string& from, bool next) const
    {
        const int to = tabStep(form.controls(), from.empty() ? -1 : at(from), next);
        return to < 0 ? "" : form.controls()[std::size_t(to)].name;
    }
    // The controls of the game's screen, in reading order, with these categories and LANCIO.
    static Names gameStops(bool roll, const Names& categories)
    {
        Names names = {"Pict(0)", "Pict(1)", "Pict(2)", "Pict(3)", "Pict(4)"};
        if (roll)
            names.push_back("Command1");
        names.insert(names.end(), {"Command5", "Command6", "Option2(0)"});
        names.insert(names.end(), categories.begin(), categories.end());
        return names;
    }
    static Names allCategories(int except = -1)
    {
        Names names;
        for (int k = 0; k < CategoryCount; ++k) {
            if (k != except)
                names.push_back("Command4(" + std::to_string(k) + ")");
        }
        return names;
    }
};

TEST_F(TabOrder, TheStartScreenStopsAtTheChosenOpponent)
{
    // The panel behind the other and the game under the start screen are not seen.
    EXPECT_EQ(stops(), (Names{"Option1(0)", "Command3(0)", "Label8"}));
    // The pair is one stop, on its selected option; the other still takes the focus.
    EXPECT_TRUE(takesFocus(form.controls(), at("Option1(1)")));
    EXPECT_FALSE(takesFocus(form.controls(), at("Command1")));
    EXPECT_FALSE(takesFocus(form.controls(), at("Label17")));
    click(Source::Option1, 1);
    EXPECT_EQ(stops(), (Names{"Option1(1)", "Command3(1)", "Label17"}));
}

TEST_F(TabOrder, AGameStopsAtWhatCanBeUsed)
{
    enterTarget();
    EXPECT_EQ(stops(), gameStops(true, allCategories()));
    roll({1, 2, 3, 4, 6});
    mark({0});
    roll({5});
    mark({0});
    roll({2});
    // After the third throw LANCIO can do no more.
    EXPECT_FALSE(takesFocus(form.controls(), at("Command1")));
    EXPECT_EQ(stops(), gameStops(false, allCategories()));
    // A used category takes no focus.
    enter(Category::Tris);
    EXPECT_FALSE(takesFocus(form.controls(), at("Command4(8)")));
    EXPECT_EQ(stops(), gameStops(true, allCategories(row(Category::Tris))));
    // The face style pair stops on NUMERI once it is chosen.
    click(Source::Option2, 1);
    Names expected = gameStops(true, allCategories(row(Category::Tris)));
    expected[8] = "Option2(1)";
    EXPECT_EQ(stops(), expected);
}

TEST_F(TabOrder, AFinishedGameStopsAtNoCategory)
{
    enterTarget();
    for (int k = 0; k < CategoryCount; ++k)
        scoreTurn({1, 1, 2, 3, 5}, Category(k));
    // LANCIO reads FINE ROUND and is disabled; QUORBIN missed and closed too.
    EXPECT_EQ(stops(), gameStops(false, {}));
}

TEST_F(TabOrder, TabGoesRoundAndShiftTabBack)
{
    struct Case {
        const char* from; // "" for no focus in the window
        bool next;
        const char* to;
    };
    const Case cases[] = {
        {"", true, "Option1(0)"},
        {"", false, "Label8"},
        {"Option1(0)", true, "Command3(0)"},
        {"Label8", true, "Option1(0)"},
        {"Option1(0)", false, "Label8"},
        {"Command3(0)", false, "Option1(0)"},
        // From the unselected option, or a control Tab never reaches, on in reading order.
        {"Option1(1)", true, "Command3(0)"},
        {"Label7", true, "Option1(0)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(step(c.from, c.next), c.to) << c.from << (c.next ? " Tab" : " Shift+Tab");
}

TEST_F(TabOrder, AfterACategoryTabSkipsIt)
{
    enterTarget();
    scoreTurn({6, 6, 6, 2, 2}, Category::Full);
    EXPECT_EQ(step("Command4(9)", true), "Command4(11)");
    EXPECT_EQ(step("Command4(11)", false), "Command4(9)");
}

// Each container's controls as a reader meets them: by the first keyboard slot in each, and one
// the keyboard never reaches after the one before it as the eye goes; the timer left out.
TEST_F(TabOrder, EachContainerReadsAsTabGoes)
{
    const std::pair<const char*, Names> cases[] = {
        {"", {"Frame4", "Frame3", "Frame1", "Frame8", "Frame7", "Frame2"}},
        {"Frame4", {"Frame6", "Frame5(0)", "Frame5(1)"}},
        {"Frame6", {"Option1(0)", "Option1(1)"}},
        // The caption above the slider, then the track, and the fill in front of it last.
        {"Frame5(0)", {"Command3(0)", "Label24", "Label8", "Label9"}},
        {"Frame1", {"Command1", "Command5", "Command6"}},
        {"Frame3", {"Label4", "Pict(0)", "Pict(1)", "Pict(2)", "Pict(3)", "Pict(4)"}},
        // No slot at all: from the top, left to right.
        {"Frame8",
         {"Label5", "Label2", "Label3", "Label1(13)", "Label19", "Label111", "Label6", "Label7", "Label22", "Label12"}},
        {"Frame7", {"Option2(0)", "Option2(1)", "Label15", "Label13", "Label16", "Label14"}},
    };
    for (const auto& [container, expected] : cases) {
        Names names;
        for (const int n : readingOrder(form.controls(), *container ? at(container) : -1))
            names.push_back(form.controls()[std::size_t(n)].name);
        EXPECT_EQ(names, expected) << container;
    }
    Names sheet;
    for (const int n : readingOrder(form.controls(), at("Frame2")))
        sheet.push_back(form.controls()[std::size_t(n)].name);
    ASSERT_EQ(sheet.size(), 26U);
    EXPECT_EQ(Names(sheet.begin(), sheet.begin() + 3), (Names{"Command4(0)", "Label1(0)", "Command4(1)"}));
}

TEST_F(TabOrder, TheKeyboardsOrderIsBySlot)
{
    Names names;
    for (const int n : keyboardOrder(form.controls()))
        names.push_back(form.controls()[std::size_t(n)].name);
    ASSERT_EQ(names.size(), 29U);
    EXPECT_EQ(Names(names.begin(), names.begin() + 7),
              (Names{"Option1(0)", "Option1(1)", "Command3(0)", "Label8", "Command3(1)", "Label17", "Pict(0)"}));
    EXPECT_EQ(names.back(), "Command4(12)");
}

} // namespace
} // namespace quorbin::test
