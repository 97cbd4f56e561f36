// The names a screen reader gets for the controls, in each situation a table of control and
// name; and which dice are drawn marked.
#include "accessible.h"
#include "gamefixture.h"

namespace quorbin::test {
namespace {

struct Named {
    const char* control;
    const char* name;
};

class AccessibleName : public GameTest {
protected:
    void expectNames(std::initializer_list<Named> cases)
    {
        for (const Named& c : cases) {
            const int n = findControl(form.controls(), c.control);
            ASSERT_GE(n, 0) << c.control;
            EXPECT_EQ(accessibleName(form.controls(), n), c.name) << c.control;
        }
    }
};

TEST_F(AccessibleName, AtTheStart)
{
    expectNames({
        {"Pict(0)", "DADO 1: non lanciato"},
        {"Pict(4)", "DADO 5: non lanciato"},
        // A slider is named by the caption above it.
        {"Label8", "PUNTI PER VINCERE"},
        {"Label17", "FORZA AVVERSARIO"},
        // A value label by its row and its value, the rows' captions without their blanks.
        {"Label7", "GIOCATORE: 0"},
        {"Label2", "TURNO: 0"},
        {"Label1(13)", "BONUS: NO"},
        // An empty row by its category: a picture button by its tool tip, the others by caption.
        {"Label1(0)", "DADI UGUALI 1"},
        {"Label1(6)", "SCALA PICCOLA"},
        {"Label1(8)", "TRIS"},
        {"Label13", "VINTE"},
        {"Command4(0)", "DADI UGUALI 1"},
        {"Command4(12)", "CHARGE"},
        {"Command1", "LANCIO 0"},
        {"Option1(1)", "COMPUTER"},
        {"Command3(0)", "ENTRA"},
        // A label that names a row is its caption.
        {"Label6", "GIOCATORE"},
        {"Frame2", ""},
        {"Timer1", ""},
    });
}

TEST_F(AccessibleName, AfterAThrowAndAScore)
{
    enterTarget();
    roll({3, 5, 2, 2, 6});
    expectNames(
        {{"Pict(0)", "DADO 1: 3"}, {"Pict(2)", "DADO 3: 2"}, {"Pict(4)", "DADO 5: 6"}, {"Command1", "LANCIO 1"}});
    enter(Category::Charge);
    expectNames({{"Label1(12)", "CHARGE: 18"}, {"Label7", "GIOCATORE: 18"}, {"Label2", "TURNO: 1"}});
    // The dice show digits: the same faces.
    click(Source::Option2, 1);
    roll({1, 1, 1, 4, 4});
    expectNames({{"Pict(0)", "DADO 1: 1"}, {"Pict(3)", "DADO 4: 4"}});
    enter(Category::Full);
    expectNames({{"Label1(10)", "FULL: 25"}, {"Label1(8)", "TRIS"}});
}

struct Marked {
    Colour back;
    Image picture;
    bool marked;
};

TEST(DrawnMarked, OnlyAFaceLetsTheYellowShow)
{
    const Marked cases[] = {
        {colour::Yellow, Image::DieFace3, true},       {colour::Yellow, Image::NumberFace6, true},
        {colour::White, Image::DieFace3, false},       {colour::White, Image::NumberFace1, false},
        {colour::Yellow, Image::BlankDie, false},      {colour::Yellow, Image::None, false},
        {colour::LightYellow, Image::DieFace1, false},
    };
    for (const Marked& c : cases) {
        PictureBox die;
        die.BackColor = c.back;
        die.Picture = c.picture;
        EXPECT_EQ(isDrawnMarked(die), c.marked) << "back " << c.back << ", picture " << int(c.picture);
    }
}

TEST(ReadCaption, WithoutTheBlanksAtEitherEnd)
{
    const std::pair<const char*, const char*> cases[] = {
        {"TRIS", "TRIS"},    {"  37  ", "37"}, {"\t\n\v\f\rSI\r\n", "SI"}, {"", ""},
        {" \t\n\v\f\r", ""}, {"A  B", "A  B"}, {" LANCIO 2", "LANCIO 2"},
    };
    for (const auto& [caption, read] : cases)
        EXPECT_EQ(readCaption(caption), read) << '"' << caption << '"';
}

} // namespace
} // namespace quorbin::test
