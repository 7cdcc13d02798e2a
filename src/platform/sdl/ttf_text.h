#pragma once

#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "engine/draw_list.h"
#include "engine/image.h"

struct _TTF_Font;

namespace engine {

struct TtfLibrary;

// The font file fontconfig picks for a pattern such as "DejaVu Sans:bold"; empty when none.
std::string FindFontFile(const std::string& pattern);

// Draws Text commands with SDL_ttf and a font found through fontconfig. Our own rasteriser
// draws text itself from the DejaVu files; this stands in when those files are not where the
// build expects them, so the desktop game never shows blank labels.
class TtfText {
  public:
    TtfText();
    ~TtfText();
    TtfText(const TtfText&) = delete;
    TtfText& operator=(const TtfText&) = delete;

    // Empty when ready, else why not.
    const std::string& error() const { return error_; }
    // Draws every Text command of the list over `frame`, each clipped to its rect.
    void DrawTexts(const DrawList& list, Image& frame);
    void Draw(const DrawCommand& text, Image& frame);

  private:
    _TTF_Font* FontFor(bool bold, int px);
    const TtfLibrary* ttf_ = nullptr;  // null when it could not be loaded
    std::string regular_, bold_;
    std::string error_;
    bool ttf_started_ = false;
    std::map<std::tuple<bool, int>, _TTF_Font*> fonts_;
};

}  // namespace engine
