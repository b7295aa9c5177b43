#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

// The readers of outside input, each as one function over the bytes of an input: the fuzz
// executables (built with clang's libFuzzer when SKIVRA_FUZZ is on) call one each, and the
// regression suite runs every kept input through them. A function returns normally for
// any input; it traps when a property the game relies on does not hold for what was read
// (a loaded progress is in range and saves to text that reads back the same, say), so the
// fuzzer reports that input like a crash.
namespace skivra_fuzz {

struct Target {
    std::string_view name;  // "progress-json": fuzz_progress-json, seeds/progress-json/
    void (*run)(const std::uint8_t* data, std::size_t size);
};

// Every target. The first use sets up what they share: the game's types, a scratch data
// directory, the resource reader, and a log that keeps nothing.
const std::vector<Target>& Targets();
const Target* FindTarget(std::string_view name);

}  // namespace skivra_fuzz
