// One fuzz executable per target of FuzzTargets: SKIVRA_FUZZ_TARGET names it.
#include <cstddef>
#include <cstdint>

#include "tools/fuzz/FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const skivra_fuzz::Target* target = skivra_fuzz::FindTarget(SKIVRA_FUZZ_TARGET);
    if (!target) __builtin_trap();
    target->run(data, size);
    return 0;
}
