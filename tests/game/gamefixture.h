// A loaded Form1 with scripted random values, and the moves a player makes, for the core tests.
#pragma once

#include "form1.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace quorbin::test {

// The random value that throws die value `face - 1`.
inline float valueForFace(int face) { return (float(face) - 0.5f) / 6.0f; }

class GameTest : public ::testing::Test {
protected:
    GameTest() { form.deliver(Source::Form1, EventType::Load); }

    bool click(Source source, int index = 0) { return form.deliver(source, eventOf(source), index); }
    bool press(Source slider, float x, std::int16_t mouseButton = mouse::Left)
    {
        return form.deliver(slider, EventType::MouseDown, 0, {mouseButton, 0, x, 0});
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
