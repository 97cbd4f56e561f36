// A loaded Form1 with scripted random values, and the moves a player makes, for the core tests.
#pragma once

#include "form1.h"
#include "gameprinters.h"
#include "rules.h"
#include "sliderscale.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace quorbin::test {

class GameTest : public ::testing::Test {
protected:
    GameTest() { form.deliver(Source::Form1, EventType::Load); }

    bool click(Source source, int index = 0) { return form.deliver(source, eventOf(source), index); }
    // A press X twips from a slider label's left edge, at its vertical centre as the mouse makes
    // it: the caption above overlaps the label's top pixel row.
    static constexpr float SliderMiddle = 12 * 15;
    bool press(Source slider, float x, std::int16_t mouseButton = mouse::Left)
    {
        return form.deliver(slider, EventType::MouseDown, 0, {mouseButton, 0, x, SliderMiddle});
    }
    // A press at X on a slider where the mouse would make it: on the fill, which lies in front of
    // the track from its left edge, or on the track right of it.
    bool slide(Source track, float x, std::int16_t mouseButton = mouse::Left)
    {
        const bool target = track == Source::Label8;
        const Label& fill = target ? form.Label9 : form.Label18;
        const Source fillSource = target ? Source::Label9 : Source::Label18;
        return press(x < fill.Width ? fillSource : track, x, mouseButton);
    }
    // The target slider set to `points` as a player sets it: a press at the first pixel of its
    // track that gives that target.
    bool setTarget(int points)
    {
        const int track = findControl(form.controls(), "Label8");
        return slide(Source::Label8, float(sliderPixel(form.controls(), track, points) * TwipsPerPixel));
    }
    void tick() { form.deliver(Source::Timer1, EventType::Timer); }

    void enterTarget() { click(Source::Command3, 0); }
    void enterComputer()
    {
        click(Source::Option1, 1);
        click(Source::Command3, 1);
    }

    // Queues the faces (1..6) of the dice that the next throw throws, in die order, and throws.
    void roll(std::initializer_list<int> faces)
    {
        for (const int face : faces)
            random.push(valueForFace(face));
        click(Source::Command1);
    }
    void mark(std::initializer_list<int> dice)
    {
        for (const int k : dice)
            click(Source::Pict, k);
    }
    bool enter(Category category) { return click(Source::Command4, row(category)); }
    // One whole turn: throw the five faces and enter them in `category`.
    void scoreTurn(std::initializer_list<int> faces, Category category)
    {
        roll(faces);
        enter(category);
    }

    QueueRandom random;
    Form1 form{random};
};

} // namespace quorbin::test
