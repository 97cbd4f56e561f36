// Where the dice and the computer's gains come from: one value r, 0 <= r < 1, at a time.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace quorbin {

class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual void seedFromClock() = 0;
    // A single-precision value with 0 <= r < 1; never exactly 1.
    virtual float next() = 0;
};

// A float in [0, 1) from 32 random bits: the top 24 fill a float's mantissa exactly, so the
// largest result is 1 - 2^-24 and never rounds up to 1.
inline float unitFloat(std::uint32_t bits) { return float(bits >> 8) * 0x1.0p-24f; }

// The game's own generator: xoshiro128**, 24 random bits per value.
class ClockRandom final : public RandomSource {
public:
    explicit ClockRandom(std::uint64_t seed = 0);
    // The generator's own state as it stands, which must not be all zeros.
    explicit ClockRandom(const std::array<std::uint32_t, 4>& state) : s_(state) {}
    void seed(std::uint64_t seed);
    void seedFromClock() override;
    float next() override { return unitFloat(nextBits()); }
    // The generator's next 32-bit output.
    std::uint32_t nextBits();

private:
    std::array<std::uint32_t, 4> s_ = {};
};

// The value that throws a die showing `face` (1..6): the middle of that face's sixth of [0, 1).
inline float valueForFace(int face) { return (float(face) - 0.5f) / 6.0f; }

// Values given in advance, taken in order: the one scripted source of the driver, the tests, the
// fuzzer and the benchmarks. Seeding does nothing.
class QueueRandom final : public RandomSource {
public:
    QueueRandom() = default;
    QueueRandom(std::initializer_list<float> values) : values_(values) {}

    void push(float value) { values_.push_back(value); }
    // From now on the values come round again once all are drawn: endless games, never dry.
    void repeat() { repeat_ = true; }
    void seedFromClock() override {}
    // An empty queue gives 0 and records that it ran dry.
    float next() override;

    std::size_t remaining() const { return values_.size() - head_; }
    std::size_t drawn() const { return drawn_; }
    bool ranDry() const { return ranDry_; }

private:
    std::vector<float> values_;
    std::size_t head_ = 0;
    std::size_t drawn_ = 0;
    bool ranDry_ = false;
    bool repeat_ = false;
};

} // namespace quorbin
