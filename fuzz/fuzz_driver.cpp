// Runs the slicer's fuzz target on random inputs without libFuzzer (the ordinary gcc build has
// none): `slicer_fuzz_smoke RUNS [SEED]`. Not guided by coverage, so it only keeps the checks
// from rotting between real fuzzing runs.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/time/random.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

int main(int argc, char** argv) {
  const long runs = argc > 1 ? std::atol(argv[1]) : 10000;
  engine::Random random(argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1);
  std::vector<std::uint8_t> input;
  for (long run = 0; run < runs; ++run) {
    input.resize(static_cast<std::size_t>(random.Range(0, 600)));
    for (std::uint8_t& byte : input) byte = static_cast<std::uint8_t>(random.NextU64());
    LLVMFuzzerTestOneInput(input.data(), input.size());
  }
  std::printf("slicer fuzz: %ld random inputs passed\n", runs);
  return 0;
}
