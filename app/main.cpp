/*
 * Sets up interrupt catching before launching, then passes on the arguments without the program
 * name.
 */
#include <string>
#include <vector>

#include "app/Interrupt.h"
#include "app/Launcher.h"

int main(int argc, char** argv) {
    skivra_app::CatchInterrupts();
    return skivra_app::Launch(std::vector<std::string>(argv + 1, argv + argc),
                              skivra_app::HasDisplay());
}
