// The fuzzer's input format: a byte stream read as a sequence of the form's events and of the
// values the random source will give. Shared by the fuzzer and the seed writer.
#pragma once

#include "events.h"
#include "form1.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace quorbin::fuzz {

// Opcodes: 0..13 an event of that Source, 14 a tick, 15 a random value.
// An event reads one index byte (taken modulo the source's member count); a mouse press also
// reads X as two bytes (little end first, modulo 3016 twips) and a button byte. A random value
// reads three bytes, 24 bits of a float in [0, 1).
enum Op : std::uint8_t { TickOp = 14, RandomOp = 15 };

class ByteReader {
public:
    ByteReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool atEnd() const { return at_ >= size_; }
    std::uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

struct Step {
    Source source;
    EventType type;
    int index;
    MouseArgs mouse;
};

// Reads the next opcode: fills `step` and returns true for an event, or queues a value and
// returns false. A game that asks for more values than it was given gets 0.
inline bool readStep(ByteReader& in, QueueRandom& random, Step& step)
{
    const int op = in.byte() % 16;
    if (op == RandomOp) {
        const std::uint32_t bits =
            std::uint32_t(in.byte()) | std::uint32_t(in.byte()) << 8 | std::uint32_t(in.byte()) << 16;
        random.push(unitFloat(bits << 8));
        return false;
    }
    if (op == TickOp) {
        step = {Source::Timer1, EventType::Timer, 0, {}};
        return true;
    }
    const auto source = Source(op);
    step = {source, eventOf(source), in.byte() % memberCount(source), {}};
    if (step.type == EventType::MouseDown) {
        const int x = (in.byte() | in.byte() << 8) % 3016;
        static constexpr std::int16_t Buttons[] = {mouse::Left, mouse::Right, mouse::Middle};
        step.mouse = {Buttons[in.byte() % 3], 0, float(x), 187.0f};
    }
    return true;
}

// Writes events and values in the same format, for the seed corpus.
class StreamWriter {
public:
    StreamWriter& event(Source source, int index = 0)
    {
        bytes.push_back(std::uint8_t(source));
        bytes.push_back(std::uint8_t(index));
        return *this;
    }
    StreamWriter& press(Source slider, int x)
    {
        event(slider);
        bytes.push_back(std::uint8_t(x & 0xFF));
        bytes.push_back(std::uint8_t(x >> 8));
        bytes.push_back(0);
        return *this;
    }
    StreamWriter& tick()
    {
        bytes.push_back(TickOp);
        return *this;
    }
    // The value that throws `face` (1..6).
    StreamWriter& face(int face) { return value(valueForFace(face)); }
    StreamWriter& value(float r)
    {
        const auto bits = std::uint32_t(r * 16777216.0f);
        bytes.push_back(RandomOp);
        bytes.push_back(std::uint8_t(bits));
        bytes.push_back(std::uint8_t(bits >> 8));
        bytes.push_back(std::uint8_t(bits >> 16));
        return *this;
    }
    std::vector<std::uint8_t> bytes;
};

} // namespace quorbin::fuzz
