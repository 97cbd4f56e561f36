// The window Form1: its controls as plain values, its form variables, and its event handlers.
#pragma once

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

    // ---- Controls, by container ----
    // Frame4, the start screen, and what lies in it.
    Frame Frame4;
    Frame Frame6;
    std::array<OptionButton, 2> Option1;
    std::array<Frame, 2> Frame5;
    std::array<CommandButton, 2> Command3;
    Label Label24;
    Label Label9;
    Label Label8;
    Label Label23;
    Label Label18;
    Label Label17;

    // Frame3, the dice area.
    Frame Frame3;
    std::array<PictureBox, 5> Pict;
    Label Label4;

    // Frame1, the main buttons.
    Frame Frame1;
    Timer Timer1;
    CommandButton Command6;
    CommandButton Command5;
    CommandButton Command1;

    // Frame8, the totals.
    Frame Frame8;
    Label Label111;
    Label Label19;
    Label Label3;
    Label Label12;
    Label Label22;
    Label Label7;
    Label Label6;
    Label Label2;
    Label Label5;

    // Frame7, face style and tally.
    Frame Frame7;
    std::array<OptionButton, 2> Option2;
    Label Label13;
    Label Label14;
    Label Label15;
    Label Label16;

    // Frame2, the score sheet. Label1(13), the bonus, lies in Frame8.
    Frame Frame2;
    std::array<CommandButton, 13> Command4;
    std::array<Label, 14> Label1;

    // The hidden picture stores.
    std::array<PictureBox, 6> Picture1;
    std::array<PictureBox, 6> Picture2;
    PictureBox Pict9;

    // ---- Form variables, all 0 when the window is created ----
    std::int16_t ll = 0, kk = 0;
    std::int16_t SIM = 0;
    std::int16_t cont = 0;
    std::int16_t C2 = 0;
    std::int16_t i = 0, i2 = 0, J = 0;
    std::int16_t mos = 0;
    std::int16_t ccol = 0;
    std::int16_t tot = 0, totB = 0, tot2 = 0;
    std::int16_t DDD = 0;
    std::int16_t hum = 0, com = 0;

    std::array<std::int16_t, 5> dice = {};
    std::array<std::int16_t, 5> sorted = {};
    std::array<std::int16_t, 5> picked = {};
    std::array<std::int16_t, 14> score = {};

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

private:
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
    std::array<std::array<std::int8_t, memberCount(Source::Command4)>, SourceCount> sourceEntries_ = {};
};

// Shows an integer as the window does: decimal digits, a minus sign when negative, no blank.
void setNumber(std::string& caption, int value);

// What "ENTRA" reads from a slider's fill `width` twips wide: the target and the strength.
std::int16_t targetFromWidth(float width);
std::int16_t strengthFromWidth(float width);

// The roll button's caption for a throw count: "LANCIO " and the count.
void setRollCaption(std::string& caption, int throws);

} // namespace quorbin
