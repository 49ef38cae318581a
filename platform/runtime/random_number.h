#pragma once
// The platform's pseudo-random numbers. The library never seeds the generator, so every run
// draws the same sequence.

namespace platform {

// The next number, from 0 up to, not including, 1.
float Rnd();

}  // namespace platform
