// The invariants of the form: ranges, the throw's analysis, the sheet and its totals, the labels.
#include "invariants.h"

#include "form1.h"
#include "rules.h"

#include <algorithm>
#include <array>

namespace quorbin::test {

namespace {

// Collects broken promises. A promise is worded only when it is broken: the fuzzer checks
// every one after every event.
class Checker {
public:
    // Takes promises with fixed words. The literal becomes a std::string only when the promise is
    // broken, so a check that holds allocates nothing.
    void expect(bool holds, const char* promise)
    {
        if (!holds)
            broken.emplace_back(promise);
    }
    // Takes a callable that words the promise, for sentences with an index in them. A string
    // literal still goes to the overload above, because a plain function wins over a template when
    // both match equally well.
    template <typename Words> void expect(bool holds, Words&& promise)
    {
        // The callable runs here, before expect returns, so the lambdas below may capture loop
        // variables by reference.
        if (!holds)
            broken.push_back(promise());
    }
    std::vector<std::string> broken;
};

std::string text(int value) { return std::to_string(value); }

bool inRange(int v, int low, int high) { return v >= low && v <= high; }

} // namespace

// Goes through all the checks without stopping at the first broken one, so a single wrong field
// can give several sentences, in the order of the checks. The form is only read.
std::vector<std::string> brokenInvariants(const Form1& form)
{
    Checker c;
    // Frame4 is the start screen; while it shows, the checks that need a running game are skipped.
    const bool inPlay = !form.Frame4.Visible;
    const bool computer = form.Option1[1].Value;

    c.expect(inRange(form.C2, 0, 3), "C2 is 0..3");
    c.expect(inRange(form.ccol, 0, 5), "ccol is 0..5");
    c.expect(form.mos == 0 || form.mos == 1, "mos is 0 or 1");
    c.expect(inRange(form.cont, 0, 13), "cont is 0..13");
    c.expect(form.Option1[0].Value != form.Option1[1].Value, "exactly one opponent option is chosen");
    c.expect(form.Option2[0].Value != form.Option2[1].Value, "exactly one face style is chosen");

    int yellow = 0;
    for (int k = 0; k < 5; ++k) {
        const Colour back = form.Pict[k].BackColor;
        c.expect(back == colour::White || back == colour::Yellow,
                 [&] { return "die box " + text(k) + " is white or yellow"; });
        yellow += back == colour::Yellow;
        c.expect(inRange(form.dice[k], 0, 5), [&] { return "die value " + text(k) + " is 0..5"; });
        c.expect(form.picked[k] == 0, [&] { return "picked(" + text(k) + ") is 0 between events"; });
    }
    // Before the turn's first throw a box can still be yellow from a game that EXIT ended, so the
    // count is compared only once C2 is at least 1.
    if (form.C2 >= 1)
        c.expect(form.ccol == yellow, "ccol counts the yellow dice");

    // sorted and SIM are held against the dice only while mos is 1; with mos at 0 they may differ
    // from them.
    if (form.mos == 1) {
        // A copy, since the form's own dice must keep their places.
        auto ascending = form.dice;
        std::sort(ascending.begin(), ascending.end());
        c.expect(form.sorted == ascending, "sorted is dice in ascending order");
        int pairs = 0;
        // Starting b after a counts each pair once, ten in all: dice 2 2 2 5 5 give three pairs of
        // 2 and one of 5, so 4.
        for (int a = 0; a < 5; ++a)
            for (int b = a + 1; b < 5; ++b)
                pairs += form.dice[a] == form.dice[b];
        c.expect(form.SIM == pairs, "SIM is the pair count of dice");
        c.expect(form.C2 >= 1, "a throw on show belongs to this turn");
    }
    // The pair counts five dice can have: 0 all different, 1 one pair, 2 two pairs, 3 three alike,
    // 4 three and two, 6 four alike, 10 five alike. This holds whatever mos is.
    static constexpr std::array<int, 7> PairCounts = {0, 1, 2, 3, 4, 6, 10};
    c.expect(std::find(PairCounts.begin(), PairCounts.end(), form.SIM) != PairCounts.end(), "SIM is a pair count");

    int total = 0, upper = 0;
    // The bonus row is included, so total contains the bonus, while upper stops at Sixes and
    // leaves it out.
    for (int k = 0; k <= BonusRow; ++k) {
        c.expect(form.score[k] >= 0, [&] { return "score(" + text(k) + ") is not negative"; });
        total += form.score[k];
        if (k <= row(Category::Sixes))
            upper += form.score[k];
    }
    c.expect(form.score[BonusRow] == 0 || form.score[BonusRow] == rules::BonusScore, "score(13) is 0 or the bonus");
    c.expect(form.tot == total, "tot is the sum of the sheet");
    c.expect(form.totB == upper, "totB is the sum of the face rows");
    // Works both ways: a bonus that was not earned and an earned one that is missing both break
    // it.
    c.expect((form.score[BonusRow] != 0) == rules::reachesBonus(upper),
             "the bonus is there exactly when the face rows reach it");
    c.expect(form.hum >= 0 && form.com >= 0, "the tally is not negative");
    if (inPlay && computer) {
        c.expect(inRange(form.DDD, 30, 60), "DDD is 30..60 against the computer");
        // Thirteen rounds gain at most DDD - 1 each: 377 when DDD is 30, 767 when it is 60.
        c.expect(inRange(form.tot2, 0, 13 * (form.DDD - 1)), "tot2 stays within 13 gains below DDD");
    }

    // Labels that show numbers show the numbers they stand for.
    c.expect(form.Label2.Caption == text(form.cont), "Label2 shows cont");
    c.expect(form.Label7.Caption == text(form.tot), "Label7 shows tot");
    c.expect(form.Label111.Caption == text(form.totB), "Label111 shows totB");
    if (inPlay) {
        c.expect(form.Label12.Caption == text(form.tot2), "Label12 shows tot2");
        c.expect(form.Label13.Caption == text(form.hum), "Label13 shows hum");
        c.expect(form.Label14.Caption == text(form.com), "Label14 shows com");
        c.expect(form.Label22.Caption == (computer ? " COMPUTER" : " TRAGUARDO"), "Label22 names the opponent");
        c.expect(form.Frame3.BackColor == (computer ? colour::Orange : colour::Cyan), "Frame3 shows the mode");
    }
    const bool bonus = form.score[BonusRow] == rules::BonusScore;
    c.expect(form.Label1[BonusRow].Caption == (bonus ? "SI" : "NO"), "Label1(13) tells the bonus");
    for (const Label* l : {&form.Label1[BonusRow], &form.Label3, &form.Label19, &form.Label111})
        c.expect(l->ForeColor == (bonus ? colour::Yellow : colour::White), "the bonus rows are coloured by the bonus");
    // Stops before the bonus row, whose label shows SI or NO instead of a number.
    for (int k = 0; k < CategoryCount; ++k) {
        const std::string& shown = form.Label1[k].Caption;
        // A zero may show as "0" or as nothing; the check on used buttons below allows nothing
        // only while the category is free.
        c.expect(shown == text(form.score[k]) || (shown.empty() && form.score[k] == 0),
                 [&] { return "Label1(" + text(k) + ") shows its row"; });
        const CommandButton& button = form.Command4[k];
        c.expect(button.BackColor == (button.Enabled ? colour::LightYellow : colour::LightGrey),
                 [&] { return "category " + text(k) + " is light yellow while free and light grey once used"; });
        if (!button.Enabled)
            c.expect(!shown.empty(), "a used category shows its score");
    }
    // The upper bound is strict: a fill may be 0 wide but never as wide as its track.
    c.expect(form.Label9.Width >= 0 && form.Label9.Width < form.Label8.Width, "the target fill lies within its track");
    c.expect(form.Label18.Width >= 0 && form.Label18.Width < form.Label17.Width,
             "the strength fill lies within its track");

    // Captions are the game's own texts.
    const std::string& roll = form.Command1.Caption;
    c.expect(roll == "LANCIO 0" || roll == "LANCIO 1" || roll == "LANCIO 2" || roll == "LANCIO 3"
                 || roll == "FINE ROUND",
             "Command1 reads LANCIO and the throw count, or FINE ROUND");
    // The check above allows any throw count from 0 to 3; this one ties it to C2, so "LANCIO 2"
    // with C2 at 1 is broken. "FINE ROUND" needs all 13 rounds played and the button disabled.
    c.expect(roll == "FINE ROUND" ? form.cont == 13 && !form.Command1.Enabled : roll == "LANCIO " + text(form.C2),
             "Command1's caption follows C2");
    // Holds pointers to the form's captions, so none is copied; the loop below compares the text
    // itself, leading spaces included.
    const std::pair<const std::string*, const char*> fixedCaptions[] = {
        {&form.Option1[0].Caption, "PUNTEGGIO DA BATTERE"},
        {&form.Option1[1].Caption, "COMPUTER"},
        {&form.Command3[0].Caption, "ENTRA"},
        {&form.Command3[1].Caption, "ENTRA"},
        {&form.Label24.Caption, "PUNTI PER VINCERE"},
        {&form.Label23.Caption, "FORZA AVVERSARIO"},
        {&form.Label4.Caption, "PER SELEZIONARE I NUMERI/DADI, CLICCARCI SOPRA."},
        {&form.Command6.Caption, "EXIT"},
        {&form.Command5.Caption, "NUOVA PARTITA"},
        {&form.Label19.Caption, " TOTALE BONUS"},
        {&form.Label3.Caption, " BONUS"},
        {&form.Label6.Caption, " GIOCATORE"},
        {&form.Label5.Caption, " TURNO"},
        {&form.Option2[0].Caption, "DADI"},
        {&form.Option2[1].Caption, "NUMERI"},
        {&form.Label15.Caption, " VINTE"},
        {&form.Label16.Caption, " PERSE"},
        {&form.Command4[row(Category::Tris)].Caption, "TRIS"},
        {&form.Command4[row(Category::Poker)].Caption, "POKER"},
        {&form.Command4[row(Category::Full)].Caption, "FULL"},
        {&form.Command4[row(Category::Quorbin)].Caption, "QUORBIN"},
        {&form.Command4[row(Category::Charge)].Caption, "CHARGE"},
    };
    for (const auto& fixed : fixedCaptions)
        c.expect(*fixed.first == fixed.second,
                 [&] { return std::string("the caption \"") + fixed.second + "\" stays"; });
    // Rows 0 to 7, the faces and both straights, carry no text; the five rows after them have
    // their captions in the list above.
    for (int k = 0; k <= row(Category::LargeStraight); ++k)
        c.expect(form.Command4[k].Caption.empty(), [&] { return "picture button " + text(k) + " has no caption"; });
    return c.broken;
}

} // namespace quorbin::test
