#include "app/run_game.h"

#include <iostream>

namespace app {

int RunGame(const std::vector<std::string>& /*args*/) {
    std::cerr << "unbroken: the game window is not available in this build yet\n";
    return 1;
}

}  // namespace app
