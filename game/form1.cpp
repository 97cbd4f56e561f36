// Form1's creation with the start values of its controls, the event entry, the load sequence,
// the per-turn reset and the hint timer.
#include "form1.h"

#include "reach.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace quorbin {

namespace {

// The values follow CommandButton's field order. The button starts enabled, with the hand pointer,
// no picture and no tool tip; createControls adds the last two for the categories.
CommandButton pushButton(std::string_view caption, Colour back)
{
    return {std::string(caption), true, back, CustomPointer, Image::None, {}};
}

// The parameters are ordered differently from Label's fields: visible comes last here but third in
// the struct, so the braces reorder them. The width is in twips.
Label label(std::string_view caption, Colour fore, float width, Colour back, bool visible = true)
{
    return {std::string(caption), fore, visible, width, back};
}

constexpr Colour SystemText = 0x00000000;
constexpr Colour PaleYellow = 0x0080FFFF;
constexpr Colour DeepOrange = 0x000080FF;
constexpr Colour Red = 0x000000FF;
constexpr Colour DarkRed = 0x000000C0;
// Blue is the highest of the three colour bytes and red the lowest, so 0x00C00000 is a blue and
// 0x000000C0 above is a red.
constexpr Colour DarkBlue = 0x00C00000;
constexpr Colour Purple = 0x00C000C0;
constexpr Colour Blue = 0x00FF0000;
constexpr Colour BrightGreen = 0x0000FF00;

// A row has either a picture with a tool tip or a text caption. The row field serves just the
// compile-time check below; createControls goes by position.
struct CategoryButton {
    Category row;
    std::string_view caption;
    std::string_view toolTip;
    Image picture;
};

constexpr std::array<CategoryButton, CategoryCount> Categories = {{
    {Category::Ones, "", "DADI UGUALI 1", Image::TwoDice1},
    {Category::Twos, "", "DADI UGUALI 2", Image::TwoDice2},
    {Category::Threes, "", "DADI UGUALI 3", Image::TwoDice3},
    {Category::Fours, "", "DADI UGUALI 4", Image::TwoDice4},
    {Category::Fives, "", "DADI UGUALI 5", Image::TwoDice5},
    {Category::Sixes, "", "DADI UGUALI 6", Image::TwoDice6},
    {Category::SmallStraight, "", "SCALA PICCOLA", Image::SmallStraight},
    {Category::LargeStraight, "", "SCALA GRANDE", Image::LargeStraight},
    {Category::Tris, "TRIS", "", Image::None},
    {Category::Poker, "POKER", "", Image::None},
    {Category::Full, "FULL", "", Image::None},
    {Category::Quorbin, "QUORBIN", "", Image::None},
    {Category::Charge, "CHARGE", "", Image::None},
}};

// Runs in the static_assert below, so a misplaced line stops the build. With Poker at index 8, row
// would give 9 and the check would fail.
constexpr bool eachAtItsRow()
{
    for (int k = 0; k < CategoryCount; ++k) {
        if (row(Categories[std::size_t(k)].row) != k)
            return false;
    }
    return true;
}
static_assert(eachAtItsRow(), "the category buttons are listed in the order of their rows");

} // namespace

// The longest text of a game number: a sign and every digit of -32768.
constexpr std::size_t NumberLength = std::numeric_limits<std::int16_t>::digits10 + 2;
// The trailing space separates the word from the number: "LANCIO 0".
constexpr std::string_view RollPrefix = "LANCIO ";

void setNumber(std::string& caption, std::int16_t value)
{
    // digits10 is 4 for a 16-bit integer, so the buffer holds 6 characters, exactly "-32768".
    // to_chars therefore cannot run out of room, and as it writes no terminating zero, its end
    // pointer marks the length.
    char digits[NumberLength];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    caption.assign(digits, end); // short enough to stay in the string's own buffer
}

void setRollCaption(std::string& caption, std::int16_t throws)
{
    // Room for the 7 characters of the prefix and up to 6 of the number, which is written straight
    // after it.
    char text[RollPrefix.size() + NumberLength];
    RollPrefix.copy(text, RollPrefix.size());
    const auto end = std::to_chars(text + RollPrefix.size(), text + sizeof text, throws).ptr;
    caption.assign(text, end);
}

// The table comes first and merely points at the controls, so createControls can fill them
// afterwards. indexSources needs the finished table. A table that fails its own checks throws
// std::logic_error out of this constructor.
Form1::Form1(RandomSource& random) : random_(random), controls_(controlTable(*this))
{
    createControls();
    indexSources();
}

void Form1::createControls()
{
    Frame4 = {0x0000C000, true};
    Frame6 = {0x000000B0, true};
    Option1[0] = {"PUNTEGGIO DA BATTERE", true};
    Option1[1] = {"COMPUTER", false};
    Frame5[0] = {DeepOrange, true};
    Frame5[1] = {Red, true};
    Command3[0] = pushButton("ENTRA", colour::White);
    Command3[1] = pushButton("ENTRA", colour::White);
    Label24 = label("PUNTI PER VINCERE", colour::LightYellow, 3015, DeepOrange);
    // The fill starts at 1005 of the track's 3015 twips, a third of it; Label18 and Label17 start
    // the same way.
    Label9 = label("", SystemText, 1005, colour::LightYellow);
    Label8 = label("", SystemText, 3015, Blue);
    Label23 = label("FORZA AVVERSARIO", colour::Yellow, 3015, Red);
    Label18 = label("", SystemText, 1005, colour::Yellow);
    Label17 = label("", SystemText, 3015, Blue);

    Frame3 = {colour::Orange, true};
    for (auto& box : Pict)
        box = {Image::None, colour::White, CustomPointer, true};
    // Starts hidden; from then on Timer1_Timer sets its visibility at each tick.
    Label4 = label("PER SELEZIONARE I NUMERI/DADI, CLICCARCI SOPRA.", colour::Yellow, 7695, Blue, false);

    Frame1 = {PaleYellow, true};
    // Enabled from the start, but deliver refuses its ticks until the form has loaded.
    Timer1 = {1, true};
    Command6 = pushButton("EXIT", BrightGreen);
    Command5 = pushButton("NUOVA PARTITA", BrightGreen);
    Command1 = pushButton("LANCIO", BrightGreen);

    Frame8 = {PaleYellow, true};
    Label111 = label("0", colour::White, 615, DarkRed);
    Label19 = label(" TOTALE BONUS", colour::White, 2055, DarkRed);
    Label1[BonusRow] = label("NO", colour::White, 735, DarkRed);
    Label3 = label(" BONUS", colour::White, 1935, DarkRed);
    Label12 = label("", colour::White, 615, Red);
    Label22 = label(" TRAGUARDO", colour::White, 2055, Red);
    Label7 = label("", colour::White, 615, Red);
    Label6 = label(" GIOCATORE", colour::White, 2055, Red);
    Label2 = label("", colour::White, 1095, DarkBlue);
    Label5 = label(" TURNO", colour::White, 1575, DarkBlue);

    Frame7 = {PaleYellow, true};
    Option2[0] = {"DADI", true};
    Option2[1] = {"NUMERI", false};
    Label13 = label("", colour::White, 615, Purple);
    Label14 = label("", colour::White, 615, Purple);
    Label15 = label(" VINTE", colour::White, 1335, Purple);
    Label16 = label(" PERSE", colour::White, 1335, Purple);

    Frame2 = {DeepOrange, true};
    // Runs over the thirteen buttons, so Label1[BonusRow] keeps the "NO" given above.
    for (std::size_t k = 0; k < Command4.size(); ++k) {
        Command4[k] = pushButton(Categories[k].caption, colour::LightYellow);
        Command4[k].Picture = Categories[k].picture;
        Command4[k].ToolTipText = Categories[k].toolTip;
        Label1[k] = label("", SystemText, 1095, colour::Yellow);
    }

    // dieFace and numberFace count from 0: v = 0 gives face 1 and v = 5 gives face 6. These hidden
    // boxes just hold pictures and are not in the control table.
    for (int v = 0; v < 6; ++v) {
        Picture1[v] = {dieFace(v), 0, DefaultPointer, false};
        Picture2[v] = {numberFace(v), 0, DefaultPointer, false};
    }
    Pict9 = {Image::BlankDie, 0, DefaultPointer, false};
}

// Turns the table round, from an event's source and index to its entry: Pict(3) is entry 18, so
// the slot for Source::Pict and 3 holds 18. Form1 has no entry, so its slot is not written.
void Form1::indexSources()
{
    for (std::size_t n = 0; n < controls_.size(); ++n) {
        if (const ControlEntry& entry = controls_[n]; entry.source)
            sourceEntries_[std::size_t(*entry.source)][std::size_t(entry.index)] = std::int16_t(n);
    }
}

// Checks no bounds. The source must not be Form1, and index must lie below memberCount(source), as
// deliver makes sure before it gets here.
const ControlEntry& Form1::sourceEntry(Source source, int index) const
{
    return controls_[std::size_t(sourceEntries_[std::size_t(source)][std::size_t(index)])];
}

// A mouse press is tested at the pixel it hit, while a click carries no position and is tested at
// the control's centre. Rounding down matters for negative values: -1 twip becomes pixel -1, where
// cutting off the fraction would give pixel 0.
bool Form1::reaches(Source source, int index, EventType type, const MouseArgs& mouse) const
{
    const int n = sourceEntries_[std::size_t(source)][std::size_t(index)];
    if (type == EventType::MouseDown)
        return reachesAt(controls_, n, int(std::floor(mouse.X / TwipsPerPixel)),
                         int(std::floor(mouse.Y / TwipsPerPixel)));
    return reachesAtCentre(controls_, n);
}

// get_if gives null for any other kind of control, so just a disabled command button refuses a
// click.
bool Form1::buttonTakesClick(Source source, int index) const
{
    const auto* button = std::get_if<CommandButton*>(&sourceEntry(source, index).control);
    return !button || (*button)->Enabled;
}

// A press always lies inside the label pressed, so X runs from 0 to just short of its width:
// a fill of width 0 takes no press at all.
bool Form1::pressLiesInside(Source source, float x) const
{
    // A width of 1005 takes 1004.5 but not 1005. std::get throws for anything but a label, so this
    // may be called just for the four mouse-down sources. Y is left to reaches.
    return x >= 0 && x < std::get<Label*>(sourceEntry(source, 0).control)->Width;
}

// The entry for all events. It returns true when a handler has run and false when the event was
// refused, in which case nothing has changed. Type and index are checked first, because the later
// steps use the index on arrays.
bool Form1::deliver(Source source, EventType type, int index, const MouseArgs& mouse)
{
    if (type != eventOf(source) || index < 0 || index >= memberCount(source))
        return false;
    if (source == Source::Form1) {
        if (loaded_)
            return false;
        // Set before the handler runs, so a second load is refused even if it arrives during the
        // first.
        loaded_ = true;
        Form_Load();
        return true;
    }
    if (!loaded_)
        return false;
    // The timer is handled before the reach test, since it has no place on the window that could
    // be covered.
    if (source == Source::Timer1) {
        if (!Timer1.Enabled)
            return false;
        Timer1_Timer();
        return true;
    }
    if (type == EventType::MouseDown && !pressLiesInside(source, mouse.X))
        return false;
    if (!reaches(source, index, type, mouse) || !buttonTakesClick(source, index))
        return false;

    const auto k = std::int16_t(index);
    switch (source) {
    case Source::Command1: Command1_Click(); break;
    case Source::Pict: Pict_Click(k); break;
    case Source::Option2:
        // The pair is switched before the handler runs, so the handler finds the new choice in
        // place. 1 - k names the other button, which works because there are exactly two.
        Option2[k].Value = true;
        Option2[1 - k].Value = false;
        Option2_Click(k);
        break;
    case Source::Command4: Command4_Click(k); break;
    case Source::Option1:
        Option1[k].Value = true;
        Option1[1 - k].Value = false;
        Option1_Click(k);
        break;
    case Source::Command3: Command3_Click(k); break;
    case Source::Label8: Label8_MouseDown(mouse.Button, mouse.Shift, mouse.X, mouse.Y); break;
    case Source::Label9: Label9_MouseDown(mouse.Button, mouse.Shift, mouse.X, mouse.Y); break;
    case Source::Label17: Label17_MouseDown(mouse.Button, mouse.Shift, mouse.X, mouse.Y); break;
    case Source::Label18: Label18_MouseDown(mouse.Button, mouse.Shift, mouse.X, mouse.Y); break;
    case Source::Command5: Command5_Click(); break;
    case Source::Command6: Command6_Click(); break;
    // Both have returned above; they are listed so that the switch names every source.
    case Source::Form1:
    case Source::Timer1: break;
    }
    return true;
}

// cont must be 0 before its caption is written, and likewise tot.
void Form1::Form_Load()
{
    random_.seedFromClock();
    cont = 0;
    setNumber(Label2.Caption, cont);
    avvioVIDEO();
    // Runs through BonusRow, so fourteen elements are cleared: the thirteen categories and the
    // bonus.
    for (i = 0; i <= BonusRow; ++i)
        score[i] = 0;
    tot = 0;
    setNumber(Label7.Caption, tot);
}

// Blanks the dice, gives the category buttons the arrow pointer and sets the throws back to 0, so
// the roll button reads "LANCIO 0". The loops use the shared counter i and leave it at 13, so this
// must not be called from inside a loop over i.
void Form1::avvioVIDEO()
{
    for (i = 0; i <= 4; ++i) {
        Pict[i].Picture = Pict9.Picture;
        mos = 0;
    }
    for (i = 0; i < CategoryCount; ++i)
        Command4[i].MousePointer = DefaultPointer;
    C2 = 0;
    ccol = 0;
    Command1.Enabled = true;
    setRollCaption(Command1.Caption, C2);
}

// Worked out afresh at each tick, so no other step has to hide the hint: it shows after the first
// and second throw while cont, hum and com are all 0, and goes at the next tick once C2 reaches 3
// or returns to 0.
void Form1::Timer1_Timer() { Label4.Visible = C2 > 0 && C2 < 3 && hum == 0 && com == 0 && cont == 0; }

} // namespace quorbin
