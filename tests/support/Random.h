// The one random number generator of the tests and benchmarks: a seed gives the same numbers with every
// standard library, so a failing seed is reproduced anywhere.
#pragma once

#include <cstdint>
#include <limits>

// A 64-bit linear congruential generator; the numbers come from its upper bits, the well-mixed ones.
// The stress test's runs, and so their digests, follow from this exact sequence: do not change it.
class TRandom {
  public:
    explicit TRandom(uint64_t Seed) : State(Seed) {}

    // A number from Lo to Hi, both included.
    int Next(int Lo, int Hi) {
        Step();
        return Lo + static_cast<int>((State >> 33) % static_cast<uint64_t>(Hi - Lo + 1));
    }
    // A number from 0 to Count - 1.
    int Below(int Count) { return Next(0, Count - 1); }
    // True in Percent cases of a hundred.
    bool Chance(int Percent) { return Next(1, 100) <= Percent; }

    // A uniform random bit generator too, for the standard algorithms and distributions.
    using result_type = uint32_t;
    static constexpr result_type min() { return 0; }
    static constexpr result_type max() { return std::numeric_limits<result_type>::max(); }
    result_type operator()() {
        Step();
        return static_cast<result_type>(State >> 32);
    }

  private:
    void Step() { State = State * 6364136223846793005ULL + 1442695040888963407ULL; }
    uint64_t State;
};
