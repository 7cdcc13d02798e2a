/*
 * Draws text commands onto a frame through SDL_ttf, with font files picked by fontconfig. The
 * constructor loads the libraries, finds a regular and a bold file and starts SDL_ttf; the first
 * step that fails leaves its reason in error_, and drawing then does nothing. Each draw takes a
 * font from a cache keyed by weight and pixel size and renders the text in white. Only the alpha
 * of that picture is used, as the coverage with which the command's own colour is blended in.
 */
#include "platform/sdl/ttf_text.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/sdl/ttf_library.h"
#include "render/raster.h"

namespace engine {

std::string FindFontFile(const std::string& pattern) {
    const TtfLibrary* fc = LoadTtfLibrary(nullptr);
    if (!fc) return {};
    FcConfig* config = fc->InitLoadConfigAndFonts();
    if (!config) return {};
    std::string path;
    FcPattern* pat = fc->NameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
    if (pat) {
        fc->ConfigSubstitute(config, pat, FcMatchPattern);
        fc->DefaultSubstitute(pat);
        FcResult result = FcResultNoMatch;
        if (FcPattern* match = fc->FontMatch(config, pat, &result)) {
            FcChar8* file = nullptr;
            // The string belongs to the match, so it is copied into path before the pattern is
            // destroyed.
            if (fc->PatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file)
                path = reinterpret_cast<const char*>(file);
            fc->PatternDestroy(match);
        }
        fc->PatternDestroy(pat);
    }
    fc->ConfigDestroy(config);
    return path;
}

TtfText::TtfText() {
    std::string why;
    ttf_ = LoadTtfLibrary(&why);
    if (!ttf_) {
        error_ = "SDL_ttf: " + why;
        return;
    }
    regular_ = FindFontFile("DejaVu Sans");
    bold_ = FindFontFile("DejaVu Sans:bold");
    if (bold_.empty()) bold_ = regular_;
    if (regular_.empty()) {
        error_ = "fontconfig found no sans font";
        return;
    }
    if (ttf_->Init() != 0) {
        // TTF_GetError is a macro for SDL_GetError, so it needs no entry in the loaded library.
        error_ = std::string("SDL_ttf: ") + TTF_GetError();
        return;
    }
    ttf_started_ = true;
}

TtfText::~TtfText() {
    // Fonts must be closed before Quit shuts SDL_ttf down. When the library did not load, the map
    // is empty and ttf_ is not touched.
    for (auto& [key, font] : fonts_) ttf_->CloseFont(font);
    if (ttf_started_) ttf_->Quit();
}

_TTF_Font* TtfText::FontFor(bool bold, int px) {
    // Clamped before the key is made, so sizes 2 and 4 share one cached font. A font that fails to
    // open is not stored and is tried again on the next call.
    px = std::clamp(px, 4, 400);
    const auto key = std::make_tuple(bold, px);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    TTF_Font* font = ttf_->OpenFont((bold ? bold_ : regular_).c_str(), px);
    if (font) fonts_[key] = font;
    return font;
}

void TtfText::DrawTexts(const DrawList& list, Image& frame) {
    if (!error_.empty()) return;
    for (const DrawCommand& cmd : list.commands)
        if (cmd.kind == DrawCommand::Kind::Text) Draw(cmd, frame);
}

void TtfText::Draw(const DrawCommand& cmd, Image& frame) {
    if (!error_.empty() || cmd.text.empty() || cmd.rect.w <= 0 || cmd.rect.h <= 0) return;
    int px = static_cast<int>(std::lround(cmd.font_size));
    TTF_Font* font = FontFor(cmd.bold, px);
    if (!font) return;
    const SDL_Color white{255, 255, 255, 255};
    const Uint32 wrap = static_cast<Uint32>(std::max(1.0f, cmd.rect.w));
    if (!cmd.wrap) {
        // A single line that does not fit is shrunk, as our own text does.
        int w = 0, h = 0;
        // Text measured 200 wide at 20 px in a rect 150 wide is drawn at 20 * 150 / 200 = 15 px.
        // At the floor of 4 px it may still be too wide, and the clip below cuts it.
        if (ttf_->SizeUTF8(font, cmd.text.c_str(), &w, &h) == 0 && w > cmd.rect.w && w > 0) {
            px = std::max(4, static_cast<int>(px * cmd.rect.w / static_cast<float>(w)));
            font = FontFor(cmd.bold, px);
            if (!font) return;
        }
    }
    SDL_Surface* rendered = cmd.wrap
                                ? ttf_->RenderBlendedWrapped(font, cmd.text.c_str(), white, wrap)
                                : ttf_->RenderBlended(font, cmd.text.c_str(), white);
    if (!rendered) return;
    // A fixed format puts alpha in the top eight bits of each pixel, where the loop below reads
    // it.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(rendered);
    if (!argb) return;

    float x0 = cmd.rect.x;
    if (cmd.align == TextAlign::Center) x0 += (cmd.rect.w - argb->w) / 2;
    if (cmd.align == TextAlign::Right) x0 += cmd.rect.w - argb->w;
    const float y0 = cmd.rect.y + (cmd.rect.h - argb->h) / 2;
    const int left = static_cast<int>(std::lround(x0)), top = static_cast<int>(std::lround(y0));
    // The clip is rounded outwards, so a rect from 10.4 to 30.4 covers columns 10 to 30. It is
    // also kept inside the frame, which is what keeps At() within the image when text hangs over
    // an edge.
    const int clip_x0 = std::max(0, static_cast<int>(std::floor(cmd.rect.x)));
    const int clip_y0 = std::max(0, static_cast<int>(std::floor(cmd.rect.y)));
    const int clip_x1 = std::min(frame.width, static_cast<int>(std::ceil(cmd.rect.x + cmd.rect.w)));
    const int clip_y1 =
        std::min(frame.height, static_cast<int>(std::ceil(cmd.rect.y + cmd.rect.h)));
    SDL_LockSurface(argb);
    for (int sy = 0; sy < argb->h; ++sy) {
        const int y = top + sy;
        if (y < clip_y0 || y >= clip_y1) continue;
        // Rows are found by pitch, in bytes, since a surface may pad them beyond its width.
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) +
                                                          static_cast<ptrdiff_t>(sy) * argb->pitch);
        for (int sx = 0; sx < argb->w; ++sx) {
            const int x = left + sx;
            if (x < clip_x0 || x >= clip_x1) continue;
            const float coverage = static_cast<float>(row[sx] >> 24) / 255.0f;
            if (coverage > 0) art::BlendOver(frame.At(x, y), cmd.color, coverage);
        }
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
}

}  // namespace engine
