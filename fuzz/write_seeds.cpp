// Writes the fuzzer's seed corpus: real games in each mode, and a game won in each, in the
// fuzzer's input format.
#include "eventstream.h"

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <vector>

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

// A turn of one throw, five dice of `face`, entered in `category`; against the computer its gain
// drawn from `gain`.
void throwOnce(StreamWriter& w, int face, int category, const float* gain)
{
    for (int k = 0; k < 5; ++k)
        w.face(face);
    w.event(Source::Command1).tick();
    if (gain)
        w.value(*gain);
    w.event(Source::Command4, category);
}

// A game won against the lowest target, 200: the fours, fives and sixes rows and the threes'
// reach the bonus, and QUORBIN, TRIS, POKER and CHARGE of five sixes bring 265, counted by
// NUOVA PARTITA.
std::vector<std::uint8_t> wonAgainstATarget()
{
    StreamWriter w;
    w.press(Source::Label9, 0).event(Source::Command3, 0);
    const int turns[][2] = {{6, 5}, {5, 4}, {4, 3}, {3, 2}, {6, 11}, {6, 8}, {6, 9}, {6, 12}};
    for (const auto& [face, category] : turns)
        throwOnce(w, face, category, nullptr);
    w.event(Source::Command5);
    return w.bytes;
}

// A whole game won against the weakest computer, of strength 30, with gains of 1 a turn: five
// sixes in every category, counted by NUOVA PARTITA after the thirteenth.
std::vector<std::uint8_t> wonAgainstTheComputer()
{
    StreamWriter w;
    w.event(Source::Option1, 1).press(Source::Label17, 0).event(Source::Command3, 1);
    const float smallGain = 0.05f;
    for (int category = 0; category < 13; ++category)
        throwOnce(w, 6, category, &smallGain);
    w.event(Source::Command5);
    return w.bytes;
}

void write(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

} // namespace

int main(int argc, char* argv[])
{
    const std::filesystem::path dir = argc > 1 ? argv[1] : "corpus";
    std::filesystem::create_directories(dir);
    for (const bool computer : {false, true})
        write(dir / (computer ? "computer-game" : "target-game"), game(computer));
    write(dir / "won-against-a-target", wonAgainstATarget());
    write(dir / "won-against-the-computer", wonAgainstTheComputer());
    return 0;
}
