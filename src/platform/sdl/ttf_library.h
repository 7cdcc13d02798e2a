#pragma once

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <string>

namespace engine {

// The SDL_ttf and fontconfig calls of the text fallback, loaded the first time it is needed.
// Linked, both libraries and theirs (FreeType, HarfBuzz, GLib and more) were loaded and
// resident in every run, though a run draws text with our own rasteriser unless its font files
// are missing.
struct TtfLibrary {
    decltype(&TTF_Init) Init;
    decltype(&TTF_Quit) Quit;
    decltype(&TTF_OpenFont) OpenFont;
    decltype(&TTF_CloseFont) CloseFont;
    decltype(&TTF_SizeUTF8) SizeUTF8;
    decltype(&TTF_RenderUTF8_Blended) RenderBlended;
    decltype(&TTF_RenderUTF8_Blended_Wrapped) RenderBlendedWrapped;
    // fontconfig's
    decltype(&FcInitLoadConfigAndFonts) InitLoadConfigAndFonts;
    decltype(&FcNameParse) NameParse;
    decltype(&FcConfigSubstitute) ConfigSubstitute;
    decltype(&FcDefaultSubstitute) DefaultSubstitute;
    decltype(&FcFontMatch) FontMatch;
    decltype(&FcPatternGetString) PatternGetString;
    decltype(&FcPatternDestroy) PatternDestroy;
    decltype(&FcConfigDestroy) ConfigDestroy;
};

// The calls, loaded once per run and kept; null when a library or a call is missing, with the
// reason in *error.
const TtfLibrary* LoadTtfLibrary(std::string* error);

}  // namespace engine
