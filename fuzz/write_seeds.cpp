// Writes the fuzzer's seed corpus: real games in each mode, in the fuzzer's input format.
#include "eventstream.h"

#include <filesystem>
#include <fstream>
#include <initializer_list>

namespace {

using namespace quorbin;
using fuzz::StreamWriter;

// Values go into the stream ahead of the Command1 event, since the reader queues them as it meets
// them and a draw from an empty queue gives 0.
void turn(StreamWriter& w, std::initializer_list<int> faces, int category, bool computer)
{
    for (const int f : faces)
        w.face(f);
    w.event(Source::Command1).tick();
    w.event(Source::Pict, 1).event(Source::Pict, 3).face(6).face(6).event(Source::Command1).tick();
    if (computer)
        w.value(0.5f);
    w.event(Source::Command4, category);
}

std::vector<std::uint8_t> game(bool computer)
{
    StreamWriter w;
    if (computer)
        w.event(Source::Option1, 1).press(Source::Label17, 1500).event(Source::Command3, 1);
    else
        w.press(Source::Label9, 900).event(Source::Command3, 0);
    // Each category is entered once, while the paired face wraps after six: k = 7 gives 2, 2, 3,
    // 4, 5 for row 7.
    for (int k = 0; k < 13; ++k)
        turn(w, {1 + k % 6, 1 + k % 6, 3, 4, 5}, k, computer);
    w.event(Source::Command5).event(Source::Option2, 1);
    turn(w, {2, 2, 2, 2, 2}, 11, computer);
    w.event(Source::Command6).event(Source::Option1, computer ? 0 : 1);
    return w.bytes;
}

} // namespace

int main(int argc, char* argv[])
{
    const std::filesystem::path dir = argc > 1 ? argv[1] : "corpus";
    std::filesystem::create_directories(dir);
    for (const bool computer : {false, true}) {
        const auto bytes = game(computer);
        // Binary mode keeps a byte equal to a newline from being translated on some platforms; the
        // temporary stream flushes and closes when the statement ends.
        std::ofstream(dir / (computer ? "computer-game" : "target-game"), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    return 0;
}
