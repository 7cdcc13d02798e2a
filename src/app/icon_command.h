#pragma once

#include <iosfwd>
#include <string>

namespace app {

// `icon SIZE OUT.png`: the game icon at SIZE pixels square, for the web build's home-screen
// icons. 0 when written, 1 when the file cannot be.
int WriteIcon(int size, const std::string& path, std::ostream& out, std::ostream& err);

}  // namespace app
