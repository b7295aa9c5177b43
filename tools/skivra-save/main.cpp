#include <iostream>
#include <string>
#include <vector>

#include "game/data/SaveTool.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return SaveTool::Run(args, std::cout, std::cerr);
}
