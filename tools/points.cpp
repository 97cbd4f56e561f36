// quorbin-points: prints "X Y", the window pixel a click on each named control lands on, one line
// per name, for playing the real window with xdotool. Exit status 2 for a name it does not know.
#include "clickpoints.h"
#include "form1.h"

#include <cstdio>

int main(int argc, char* argv[])
{
    quorbin::QueueRandom random;
    quorbin::Form1 form(random);
    for (int n = 1; n < argc; ++n) {
        const auto point = quorbin::clickPoint(form, argv[n]);
        if (!point) {
            std::fprintf(stderr, "quorbin-points: '%s' is not a control of the window\n", argv[n]);
            return 2;
        }
        std::printf("%d %d\n", point->x, point->y);
    }
    return 0;
}
