#include <string>
#include <vector>

#include "app/Launcher.h"

int main(int argc, char** argv) {
    return skivra_app::Launch(std::vector<std::string>(argv + 1, argv + argc),
                              skivra_app::HasDisplay());
}
