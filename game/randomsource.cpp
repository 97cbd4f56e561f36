// The random sources: the clock-seeded generator and the scripted queue.
#include "randomsource.h"

#include <chrono>

namespace quorbin {

namespace {

// k must lie in 1..31, because a shift by 32 is undefined for a 32-bit value; the calls here use 7
// and 11.
std::uint32_t rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

std::uint64_t splitmix64(std::uint64_t& state)
{
    // The state advances through the reference, so two calls in a row give different values.
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

} // namespace

ClockRandom::ClockRandom(std::uint64_t seed) { this->seed(seed); }

void ClockRandom::seed(std::uint64_t seed)
{
    // splitmix64 spreads any seed, 0 included, over a state that is never all zeros.
    const std::uint64_t a = splitmix64(seed);
    // The parameter is the method's own copy, so this second draw moves on from the first without
    // touching the caller's seed.
    const std::uint64_t b = splitmix64(seed);
    s_[0] = std::uint32_t(a);
    s_[1] = std::uint32_t(a >> 32);
    s_[2] = std::uint32_t(b);
    s_[3] = std::uint32_t(b >> 32);
}

void ClockRandom::seedFromClock()
{
    const auto now = std::chrono::high_resolution_clock::now().time_since_epoch();
    seed(std::uint64_t(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
}

std::uint32_t ClockRandom::nextBits()
{
    // The output comes from s_[1] before the steps below change it, and t keeps the old s_[1] for
    // the same reason. The order of the xors is part of the generator.
    const std::uint32_t result = rotl(s_[1] * 5, 7) * 9;
    const std::uint32_t t = s_[1] << 9;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = rotl(s_[3], 11);
    return result;
}

float QueueRandom::next()
{
    ++drawn_;
    // With an empty list the rewind changes nothing, so even a repeating queue then runs dry.
    if (head_ == values_.size() && repeat_)
        head_ = 0;
    if (head_ == values_.size()) {
        ranDry_ = true;
        return 0.0f;
    }
    return values_[head_++];
}

} // namespace quorbin
