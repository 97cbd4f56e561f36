// The game as the quorbin program starts it: the form with clock-seeded dice and its window,
// loaded and shown.
#pragma once

#include "form1.h"
#include "formview.h"

namespace quorbin {

struct Game {
    Game()
    {
        window.load();
        window.show();
    }

    ClockRandom random;
    Form1 form{random};
    FormView window{form};
};

} // namespace quorbin
