// Turn play: the throw, marking dice, the face style, and entering a throw in a category.
#include "form1.h"
#include "rules.h"

namespace quorbin {

void Form1::Command1_Click()
{
    for (i = 0; i < CategoryCount; ++i)
        Command4[i].MousePointer = CustomPointer;
    Command1.Enabled = false;
    Command5.Enabled = true;
    Command1.Enabled = true;

    // A first throw (C2 of 0) always goes on; the second and third need at least one marked die,
    // so ccol must be above 0. After the third throw nothing more is rolled.
    if (C2 != 0 && (C2 <= 0 || C2 >= 3 || ccol <= 0))
        return;

    for (i = 0; i <= 4; ++i)
        Pict[i].MousePointer = CustomPointer;
    C2 = std::int16_t(C2 + 1);
    setRollCaption(Command1.Caption, C2);

    for (i = 0; i <= 4; ++i) {
        // The colour must be read before the box is turned white below, since yellow is what marks
        // a die for another roll. The first throw rolls all five whatever their colour.
        const Colour back = Pict[i].BackColor;
        if (C2 == 1 || (C2 > 1 && back != colour::White)) {
            // One draw is taken for each die rolled, in index order; a die that is kept uses none,
            // so the marks affect which draws later dice get.
            dice[i] = rules::dieValue(random_.next());
            if (Option2[0].Value)
                Pict[i].Picture = Picture1[dice[i]].Picture;
            if (Option2[1].Value)
                Pict[i].Picture = Picture2[dice[i]].Picture;
            // Command4_Click enters no score until this is 1.
            mos = 1;
        }
        Pict[i].BackColor = colour::White;
        // The marks go with the colours, so the next throw needs a fresh mark.
        ccol = 0;
    }

    if (C2 == 3) {
        Command1.Enabled = false;
        for (i = 0; i <= 4; ++i) {
            Pict[i].MousePointer = DefaultPointer;
            Pict[i].BackColor = colour::White;
        }
    }

    // Counting sort of the values into `sorted`.
    J = 0;
    // J is the next free place in `sorted`. Values 4, 0, 2, 2, 1 come out as 0, 1, 2, 2, 4; the
    // straight rules compare the ends and need this ascending order.
    for (i = 0; i <= 5; ++i) {
        for (i2 = 0; i2 <= 4; ++i2) {
            if (dice[i2] == i) {
                sorted[J] = dice[i2];
                J = std::int16_t(J + 1);
            }
        }
    }

    // The pair count, over `dice`.
    SIM = 0;
    // Starting i2 after i counts each pair once. Values 2, 2, 2, 5, 5 give 3 + 1 = 4, the count of
    // a full house.
    for (i = 0; i <= 4; ++i) {
        for (i2 = std::int16_t(i + 1); i2 <= 4; ++i2) {
            if (dice[i] == dice[i2])
                SIM = std::int16_t(SIM + 1);
        }
    }
}

void Form1::Pict_Click(std::int16_t Index)
{
    if (Command1.Caption == "LANCIO 3" || C2 == 0)
        return;
    // Set for this click only. Whichever branch below runs clears it again, so a box just turned
    // yellow fails the second test and is not turned straight back to white.
    picked[Index] = 1;
    // The box's colour is the only record of the mark.
    if (picked[Index] == 1 && Pict[Index].BackColor == colour::White) {
        Pict[Index].BackColor = colour::Yellow;
        picked[Index] = 0;
        ccol = std::int16_t(ccol + 1);
    }
    if (picked[Index] == 1 && Pict[Index].BackColor == colour::Yellow) {
        Pict[Index].BackColor = colour::White;
        picked[Index] = 0;
        ccol = std::int16_t(ccol - 1);
    }
}

void Form1::Option2_Click(std::int16_t /*Index*/)
{
    // Before the first throw of a turn there are no faces to redraw. Afterwards the same values
    // are shown in the other style, without a new draw.
    if (C2 == 0)
        return;
    for (i = 0; i <= 4; ++i) {
        if (Option2[0].Value)
            Pict[i].Picture = Picture1[dice[i]].Picture;
        if (Option2[1].Value)
            Pict[i].Picture = Picture2[dice[i]].Picture;
    }
}

void Form1::Command4_Click(std::int16_t Index)
{
    const int k = Index;
    Command4[k].Enabled = false;
    Command4[k].Enabled = true;
    if (mos != 1)
        return;

    for (i = 0; i <= 4; ++i) {
        Pict[i].MousePointer = DefaultPointer;
        Pict[i].BackColor = colour::White;
    }
    // With C2 at 0 the next throw rolls all five dice. `dice`, `sorted` and SIM are not cleared
    // here, because the scoring below still reads them.
    C2 = 0;
    ccol = 0;
    avvioVIDEO();

    cont = std::int16_t(cont + 1);
    setNumber(Label2.Caption, cont);
    // `cont` counts entries, not closed rows, so a repeated five of a kind counts towards the end
    // of the round too.
    if (cont == CategoryCount) {
        Command1.Enabled = false;
        Command1.Caption = "FINE ROUND";
        for (i = 0; i <= 4; ++i)
            Pict[i].MousePointer = DefaultPointer;
    }

    const int faceSum = rules::faceSum(dice);
    bool closes = true;
    switch (Category(k)) {
    case Category::Ones:
    case Category::Twos:
    case Category::Threes:
    case Category::Fours:
    case Category::Fives:
    case Category::Sixes: {
        int count = 0;
        for (i = 0; i <= 4; ++i)
            count += dice[i] == k;
        // Die values run from 0, so row k counts dice equal to k and scores them as face k + 1.
        // For k = 3, two such dice give 2 × 4 = 8, which meets the minimum of 8; a single one
        // gives 4 and scores 0.
        score[k] = rules::faceRowScore(score[k], count, k + 1);
        break;
    }
    case Category::SmallStraight: score[k] = rules::smallStraightScore(sorted, SIM); break;
    case Category::LargeStraight: score[k] = rules::largeStraightScore(sorted, SIM); break;
    case Category::Tris: score[k] = rules::trisScore(SIM, faceSum); break;
    case Category::Poker: score[k] = rules::pokerScore(SIM, faceSum); break;
    case Category::Full: score[k] = rules::fullScore(SIM); break;
    case Category::Quorbin:
        // Five of a kind may be entered again and again; the row closes at its first miss.
        if (rules::isQuorbin(SIM)) {
            score[k] = std::int16_t(score[k] + rules::QuorbinScore);
            closes = false;
        }
        break;
    case Category::Charge: score[k] = rules::chargeScore(score[k], faceSum); break;
    }
    setNumber(Label1[k].Caption, score[k]);
    if (closes) {
        Command4[k].Enabled = false;
        Command4[k].BackColor = colour::LightGrey;
    }

    // The test for 0 lets the bonus be given once, though the face rows still reach the target on
    // each later entry.
    if (rules::reachesBonus(score[0] + score[1] + score[2] + score[3] + score[4] + score[5]) && score[BonusRow] == 0) {
        score[BonusRow] = rules::BonusScore;
        Label1[BonusRow].Caption = "SI";
        Label1[BonusRow].ForeColor = colour::Yellow;
        Label3.ForeColor = colour::Yellow;
        Label19.ForeColor = colour::Yellow;
        Label111.ForeColor = colour::Yellow;
    }

    totB = 0;
    tot = 0;
    // Both totals are rebuilt from the rows at each entry. This one takes in the bonus row, while
    // totB stops at the six face rows.
    for (i = 0; i <= BonusRow; ++i)
        tot = std::int16_t(tot + score[i]);
    for (i = 0; i <= 5; ++i)
        totB = std::int16_t(totB + score[i]);

    if (Option1[1].Value) {
        // Unlike `tot`, this total builds up from entry to entry. A strength of 20 and a draw of
        // 0.5 add 10. The draw comes from the same source as the dice, so playing with this option
        // on shifts the throws that follow.
        tot2 = std::int16_t(tot2 + rules::computerGain(DDD, random_.next()));
        setNumber(Label12.Caption, tot2);
    }

    setNumber(Label111.Caption, totB);
    setNumber(Label7.Caption, tot);
}

} // namespace quorbin
