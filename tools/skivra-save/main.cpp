#include <iostream>
#include <string>
#include <vector>

#include "engine/host/DataLocations.h"
#include "game/data/SaveTool.h"

int main(int argc, char** argv) {
    // The cipher's settings come with the game's assets, installed or in the checkout.
    engine::UseDataLocations(engine::FindDataLocations(engine::RunningExecutable()), {});
    const std::vector<std::string> args(argv + 1, argv + argc);
    return SaveTool::Run(args, std::cout, std::cerr);
}
