#include "app/icon_command.h"

#include <ostream>

#include "art/sprites.h"
#include "engine/png.h"

namespace app {

int WriteIcon(int size, const std::string& path, std::ostream& out, std::ostream& err) {
    // Home-screen icons are files: an undithered gradient keeps them a fraction of the size.
    const engine::ImagePtr icon = art::MakeGameIcon(size, /*dither=*/false);
    const std::string error = engine::WritePng(path, *icon);
    if (!error.empty()) {
        err << "unbroken: " << error << '\n';
        return 1;
    }
    out << "wrote a " << size << "x" << size << " icon to " << path << '\n';
    return 0;
}

}  // namespace app
