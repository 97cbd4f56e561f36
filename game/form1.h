// The window Form1: its controls as plain values, its form variables, and its event handlers.
#pragma once

#include "category.h"
#include "controls.h"
#include "controltable.h"
#include "events.h"
#include "randomsource.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace quorbin {

class Form1 {
public:
    explicit Form1(RandomSource& random);
    Form1(const Form1&) = delete;
    Form1& operator=(const Form1&) = delete;

    // The one way in for events. An event reaches a control only where the mouse could reach it
    // at that moment: visible with every container and in front at the point pressed (a click at
    // its centre), so nothing under the start screen, behind the panel in front or under a
    // slider's fill delivers, nor a disabled button. An option button selects itself before its
    // click. Then the handler runs. Returns whether a handler ran.
    bool deliver(Source source, EventType type, int index = 0, const MouseArgs& mouse = {});

    // The table of the controls below that the window draws, and the timer.
    const std::vector<ControlEntry>& controls() const { return controls_; }

    // How NUOVA PARTITA would count the game now: against a target by the totals, finished or
    // not; against the computer by the totals once finished, and lost before.
    enum class Outcome : std::uint8_t { Level, Won, Lost };
    Outcome outcome() const;

    // Whether a game is under way: one entered from the start screen, or begun by NUOVA PARTITA and
    // thrown in, that NUOVA PARTITA would count and that is not yet over. Closing the window loses it.
    bool gameInProgress() const;

    // ---- Controls, by container ----
    // Frame4, the start screen, and what lies in it.
    Frame Frame4;
    Frame Frame6;                          // the opponent choice
    std::array<OptionButton, 2> Option1;   // (0) a target score, (1) the computer
    std::array<Frame, 2> Frame5;           // (0) the target panel, (1) the strength panel
    std::array<CommandButton, 2> Command3; // "ENTRA" on each panel
    Label Label24;                         // "PUNTI PER VINCERE"
    Label Label9;                          // the target slider's fill: its Width sets the target
    Label Label8;                          // the target slider's track
    Label Label23;                         // "FORZA AVVERSARIO"
    Label Label18;                         // the strength slider's fill: its Width sets the strength
    Label Label17;                         // the strength slider's track

    // Frame3, the dice area.
    Frame Frame3;
    std::array<PictureBox, 5> Pict; // the five dice; yellow while marked to be thrown again
    Label Label4;                   // the hint on marking dice, shown by the timer

    // Frame1, the main buttons.
    Frame Frame1;
    Timer Timer1;           // the hint timer
    CommandButton Command6; // "EXIT": back to the start screen
    CommandButton Command5; // "NUOVA PARTITA": counts the game and starts the next
    CommandButton Command1; // "LANCIO": the throw, its caption the throw count

    // Frame8, the totals: each value label right of the caption of its row.
    Frame Frame8;
    Label Label111; // the upper-section total totB, in the " TOTALE BONUS" row
    Label Label19;  // " TOTALE BONUS"
    Label Label3;   // " BONUS"; its value is Label1(13)
    Label Label12;  // tot2: the target, or the computer's score, in the row Label22 names
    Label Label22;  // " TRAGUARDO" against a target, " COMPUTER" against the computer
    Label Label7;   // the player's grand total tot, in the " GIOCATORE" row
    Label Label6;   // " GIOCATORE"
    Label Label2;   // the turns scored, cont, in the " TURNO" row
    Label Label5;   // " TURNO"

    // Frame7, face style and tally.
    Frame Frame7;
    std::array<OptionButton, 2> Option2; // the dice show (0) pips or (1) digits
    Label Label13;                       // games won, hum, in the " VINTE" row
    Label Label14;                       // games lost, com, in the " PERSE" row
    Label Label15;                       // " VINTE"
    Label Label16;                       // " PERSE"

    // Frame2, the score sheet. Label1(13), the bonus, lies in Frame8.
    Frame Frame2;
    std::array<CommandButton, CategoryCount> Command4; // the thirteen categories, by row(Category)
    std::array<Label, BonusRow + 1> Label1;            // (k) the points of category k; (13) the bonus, "NO" or "SI"

    // The hidden picture stores.
    std::array<PictureBox, 6> Picture1; // the die faces with pips, by die value
    std::array<PictureBox, 6> Picture2; // the die faces with digits, by die value
    PictureBox Pict9;                   // the blank die of a turn not yet thrown

    // ---- Form variables, all 0 when the window is created ----
    std::int16_t ll = 0, kk = 0; // declared and never used
    std::int16_t SIM = 0;        // equal pairs among the five dice of the last throw, 0..10
    std::int16_t cont = 0;       // turns scored in this game, 0..13
    std::int16_t C2 = 0;         // throws made in this turn, 0..3
    std::int16_t i = 0, i2 = 0;  // the loop counters every handler shares; a handler leaves them set
    std::int16_t J = 0;          // where the sort writes next in `sorted`
    std::int16_t mos = 0;        // 1 while the dice on show are a throw of this turn that may be scored
    std::int16_t ccol = 0;       // dice marked to be thrown again, 0..5
    std::int16_t tot = 0;        // the player's grand total
    std::int16_t totB = 0;       // the player's upper-section total: the six face rows
    std::int16_t tot2 = 0;       // the target against a target score; the computer's score against it
    std::int16_t DDD = 0;        // the computer's strength, 30..60 once set: its gain per turn is below it
    std::int16_t hum = 0;        // games won since the start screen was last left
    std::int16_t com = 0;        // games lost since the start screen was last left

    std::array<std::int16_t, 5> dice = {};             // each die's value, 0..5 (its face minus one); (k) is Pict(k)
    std::array<std::int16_t, 5> sorted = {};           // the values of dice in ascending order
    std::array<std::int16_t, 5> picked = {};           // a flag the die click sets and clears within itself
    std::array<std::int16_t, BonusRow + 1> score = {}; // (k) the points entered in category k; (BonusRow) the bonus

private:
    // ---- Handlers, each named by its control and event ----
    void Form_Load();
    void avvioVIDEO();
    void Timer1_Timer();
    void Command1_Click();
    void Pict_Click(std::int16_t Index);
    void Option2_Click(std::int16_t Index);
    void Command4_Click(std::int16_t Index);
    void Option1_Click(std::int16_t Index);
    void Label9_MouseDown(std::int16_t Button, std::int16_t Shift, float X, float Y);
    void Label8_MouseDown(std::int16_t Button, std::int16_t Shift, float X, float Y);
    void Label18_MouseDown(std::int16_t Button, std::int16_t Shift, float X, float Y);
    void Label17_MouseDown(std::int16_t Button, std::int16_t Shift, float X, float Y);
    void Command3_Click(std::int16_t Index);
    void Command5_Click();
    void Command6_Click();

    void createControls();
    void indexSources();
    // The table entry of the control that raises events from `source` with `index`.
    const ControlEntry& sourceEntry(Source source, int index) const;
    // Whether the mouse reaches the control that raises `source`'s events at the point of the event.
    bool reaches(Source source, int index, EventType type, const MouseArgs& mouse) const;
    bool buttonTakesClick(Source source, int index) const;
    bool pressLiesInside(Source source, float x) const;
    void clearScoreSheet();
    void countGame(bool won, bool lost);

    RandomSource& random_;
    bool loaded_ = false;
    std::vector<ControlEntry> controls_;
    // For each source and member, the index of its entry in controls_.
    std::array<std::array<std::int16_t, memberCount(Source::Command4)>, SourceCount> sourceEntries_ = {};
};

// Shows an integer as the window does: decimal digits, a minus sign when negative, no blank.
void setNumber(std::string& caption, std::int16_t value);

// What "ENTRA" reads from a slider's fill `width` twips wide: the target and the strength.
std::int16_t targetFromWidth(float width);
std::int16_t strengthFromWidth(float width);

// The roll button's caption for a throw count: "LANCIO " and the count.
void setRollCaption(std::string& caption, std::int16_t throws);

} // namespace quorbin
