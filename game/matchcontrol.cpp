// Match control: the start screen with its opponent settings, "NUOVA PARTITA", "EXIT" and the tally.
#include "form1.h"

#include <cmath>
#include <limits>

namespace quorbin {

namespace {

// The tally stops at the largest 16-bit value instead of overflowing.
void countUp(std::int16_t& counter)
{
    // At 32767 the counter stays put.
    if (counter < std::numeric_limits<std::int16_t>::max())
        counter = std::int16_t(counter + 1);
}

} // namespace

// Int(W / 15) + 200 and Int(W / 100) + 30, in single precision as the sliders compute them.
std::int16_t targetFromWidth(float w) { return std::int16_t(std::floor(w / 15.0f) + 200.0f); }
// A width of 1550 gives floor(15.5) + 30 = 45.
std::int16_t strengthFromWidth(float w) { return std::int16_t(std::floor(w / 100.0f) + 30.0f); }

void Form1::Option1_Click(std::int16_t /*Index*/)
{
    // Reads the options' Value, not the index, so the clicked option must already be selected.
    // Each branch shows one panel and hides the other.
    if (Option1[1].Value) {
        Frame5[1].Visible = true;
        Frame5[0].Visible = false;
    }
    if (Option1[0].Value) {
        Frame5[0].Visible = true;
        Frame5[1].Visible = false;
    }
}

void Form1::Label9_MouseDown(std::int16_t, std::int16_t, float X, float)
{
    // The width is the lasting setting: Command3_Click computes the target from it again, whatever
    // tot2 has become since.
    Label9.Width = X;
    tot2 = targetFromWidth(X);
}

void Form1::Label8_MouseDown(std::int16_t Button, std::int16_t Shift, float X, float Y)
{
    // X is passed on unchanged, so a press on the track sets the fill to the same width as a press
    // on the fill.
    Label9_MouseDown(Button, Shift, X, Y);
}

void Form1::Label18_MouseDown(std::int16_t, std::int16_t, float X, float)
{
    Label18.Width = X;
    DDD = strengthFromWidth(X);
}

void Form1::Label17_MouseDown(std::int16_t Button, std::int16_t Shift, float X, float Y)
{
    Label18_MouseDown(Button, Shift, X, Y);
}

void Form1::Command3_Click(std::int16_t /*Index*/)
{
    for (i = 0; i < CategoryCount; ++i)
        Command4[i].MousePointer = DefaultPointer;
    Frame4.Visible = false;
    Command5.Enabled = true;
    // The tally restarts with each entry from the start screen, whichever panel's button was
    // pressed.
    hum = 0;
    com = 0;
    setNumber(Label13.Caption, hum);
    setNumber(Label14.Caption, com);
    for (i = 0; i <= 4; ++i)
        Pict[i].MousePointer = DefaultPointer;
    if (Option1[0].Value) {
        Label22.Caption = " TRAGUARDO";
        Frame3.BackColor = colour::Cyan;
        tot2 = targetFromWidth(Label9.Width);
        setNumber(Label12.Caption, tot2);
    }
    if (Option1[1].Value) {
        DDD = strengthFromWidth(Label18.Width);
        Label22.Caption = " COMPUTER";
        Frame3.BackColor = colour::Orange;
        // tot2 may still hold a target from the other slider, and here it has to start as the
        // computer's score.
        tot2 = 0;
        setNumber(Label12.Caption, tot2);
    }
}

// The score sheet back to a fresh game: every category free, no bonus, every row empty.
void Form1::clearScoreSheet()
{
    for (i = 0; i < CategoryCount; ++i) {
        Command4[i].Enabled = true;
        Command4[i].BackColor = colour::LightYellow;
    }
    // The loops stop before BonusRow, so the bonus is reset by itself. The totals and cont are
    // left to the callers.
    Label1[BonusRow].Caption = "NO";
    Label1[BonusRow].ForeColor = colour::White;
    Label3.ForeColor = colour::White;
    Label19.ForeColor = colour::White;
    Label111.ForeColor = colour::White;
    score[BonusRow] = 0;
    for (i = 0; i < CategoryCount; ++i) {
        Label1[i].Caption.clear();
        score[i] = 0;
    }
}

void Form1::countGame(bool won, bool lost)
{
    if (won)
        countUp(hum);
    if (lost)
        countUp(com);
    setNumber(Label13.Caption, hum);
    setNumber(Label14.Caption, com);
}

Form1::Outcome Form1::outcome() const
{
    // A game against the computer left unfinished counts as lost.
    if (Option1[1].Value && cont != CategoryCount)
        return Outcome::Lost;
    // With tot 210 and tot2 200 the game is won; equal totals are level and count for neither
    // side.
    return tot > tot2 ? Outcome::Won : tot < tot2 ? Outcome::Lost : Outcome::Level;
}

// Command5_Click disables Command5, so a newly restarted game is not under way until that button
// is enabled again.
bool Form1::gameInProgress() const { return !Frame4.Visible && Command5.Enabled && cont != CategoryCount; }

void Form1::Command5_Click()
{
    // Must come before the resets below: with cont already 0, every game against the computer
    // would read as lost.
    const Outcome counted = outcome();
    Command5.Enabled = false;
    clearScoreSheet();
    avvioVIDEO();
    if (Option1[0].Value || Option1[1].Value)
        countGame(counted == Outcome::Won, counted == Outcome::Lost);
    // Only the computer's score restarts; a target stays in tot2 for the next game.
    if (Option1[1].Value)
        tot2 = 0;
    cont = 0;
    setNumber(Label2.Caption, cont);
    tot = 0;
    totB = 0;
    setNumber(Label111.Caption, totB);
    setNumber(Label7.Caption, tot);
    setNumber(Label12.Caption, tot2);
}

void Form1::Command6_Click()
{
    // Leaves without calling countGame, so the abandoned game adds nothing to the tally. tot2 is
    // also kept, as Command3_Click sets it for the chosen opponent.
    clearScoreSheet();
    totB = 0;
    tot = 0;
    setNumber(Label111.Caption, totB);
    setNumber(Label7.Caption, tot);
    avvioVIDEO();
    cont = 0;
    setNumber(Label2.Caption, cont);
    Frame4.Visible = true;
}

} // namespace quorbin
