#pragma once

namespace engine {

// While alive, Xlib's input method is pointed at an empty compose table, unless the player
// chose a table of their own (XCOMPOSEFILE set). Opening the display otherwise parses the
// locale's table, thousands of lines: about a quarter of a minimal window's start. The game
// takes no typed text, so the table would never be used; keys still arrive as keys. Held only
// while SDL opens the display, so programs the game starts later see the environment as it was.
class EmptyComposeTable {
  public:
    EmptyComposeTable();
    ~EmptyComposeTable();
    EmptyComposeTable(const EmptyComposeTable&) = delete;
    EmptyComposeTable& operator=(const EmptyComposeTable&) = delete;

  private:
    bool set_ = false;
};

}  // namespace engine
