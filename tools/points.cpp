// quorbin-points: prints "X Y", the window pixel a click on each named control lands on, one line
// per name, for playing the real window with xdotool. --help says how and lists the names; no
// name, an option it does not know or a name that is no control gives exit status 2.
#include "clickpoints.h"
#include "form1.h"

#include <cstdio>
#include <string>
#include <string_view>

namespace {

constexpr const char* Usage = "Usage: quorbin-points CONTROL...\n";

void help(const quorbin::Form1& form)
{
    std::printf("%s"
                "Prints \"X Y\", the pixel of the window that a click on each CONTROL lands on, one line\n"
                "per control, for playing the real window with xdotool.\n\n"
                "Options:\n"
                "  -h, --help  Displays this help.\n\n"
                "Controls:\n",
                Usage);
    std::string line = " ";
    for (const std::string& name : quorbin::clickableNames(form)) {
        if (line.size() + 1 + name.size() > 79) {
            std::printf("%s\n", line.c_str());
            line = " ";
        }
        line += ' ';
        line += name;
    }
    std::printf("%s\n", line.c_str());
}

int refuse(const std::string& problem)
{
    std::fprintf(stderr, "quorbin-points: %s\nTry 'quorbin-points --help' for more information.\n", problem.c_str());
    return 2;
}

} // namespace

int main(int argc, char* argv[])
{
    quorbin::QueueRandom random;
    quorbin::Form1 form(random);
    if (argc < 2) {
        std::fprintf(stderr, "%s", Usage);
        return refuse("no control named");
    }
    for (int n = 1; n < argc; ++n) {
        const std::string_view argument = argv[n];
        if (argument == "-h" || argument == "--help") {
            help(form);
            return 0;
        }
        if (argument.starts_with('-'))
            return refuse("unknown option '" + std::string(argument) + "'");
    }
    for (int n = 1; n < argc; ++n) {
        const auto point = quorbin::clickPoint(form, argv[n]);
        if (!point)
            return refuse("'" + std::string(argv[n]) + "' is not a control of the window");
        std::printf("%d %d\n", point->x, point->y);
    }
    return 0;
}
