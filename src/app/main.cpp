#include <string>
#include <vector>

#include "app/run_game.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return app::RunGame(args);
}
