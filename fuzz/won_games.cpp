// Replays a fuzzer's corpus through the game core, as the fuzzer reads each input, and says how
// many of its inputs reach a game won against a target and against the computer. Fails when the
// corpus wins no game in either mode: the fuzzer has then never covered the count of a won game.
#include "eventstream.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

using namespace quorbin;

struct Wins {
    bool target = false;
    bool computer = false;
};

// Which modes the input wins a game in: the tally of games won grows after an event.
Wins replay(const std::vector<std::uint8_t>& bytes)
{
    fuzz::ByteReader in(bytes.data(), bytes.size());
    QueueRandom random;
    Form1 form(random);
    form.deliver(Source::Form1, EventType::Load);
    Wins wins;
    while (!in.atEnd()) {
        fuzz::Step step{};
        if (!fuzz::readStep(in, random, step))
            continue;
        const int before = form.hum;
        form.deliver(step.source, step.type, step.index, step.mouse);
        if (form.hum > before)
            (form.Option1[1].Value ? wins.computer : wins.target) = true;
    }
    return wins;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: won_games CORPUS\n");
        return 2;
    }
    int inputs = 0, target = 0, computer = 0;
    for (const auto& entry : std::filesystem::directory_iterator(argv[1])) {
        std::ifstream file(entry.path(), std::ios::binary);
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), {}};
        const Wins wins = replay(bytes);
        ++inputs;
        target += wins.target ? 1 : 0;
        computer += wins.computer ? 1 : 0;
    }
    std::printf("won games in the corpus: %d of %d inputs win against a target, %d against the computer\n", target,
                inputs, computer);
    if (target == 0 || computer == 0) {
        std::fprintf(stderr, "won_games: the corpus wins no game %s\n",
                     target == 0 ? "against a target" : "against the computer");
        return 1;
    }
    return 0;
}
