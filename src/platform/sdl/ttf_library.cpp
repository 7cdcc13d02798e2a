#include "platform/sdl/ttf_library.h"

#include <dlfcn.h>

namespace engine {

namespace {

// Debian's sonames of the libraries the build's headers come from.
constexpr const char* kTtfSoname = "libSDL2_ttf-2.0.so.0";
constexpr const char* kFontconfigSoname = "libfontconfig.so.1";

struct Loaded {
    TtfLibrary calls{};
    std::string error;
};

template <typename Fn>
bool Find(void* library, const char* name, Fn& out, std::string& error) {
    out = reinterpret_cast<Fn>(dlsym(library, name));
    if (!out && error.empty()) error = std::string("no ") + name + " in its library";
    return out != nullptr;
}

Loaded Load() {
    Loaded l;
    void* ttf = dlopen(kTtfSoname, RTLD_NOW | RTLD_LOCAL);
    void* fc = ttf ? dlopen(kFontconfigSoname, RTLD_NOW | RTLD_LOCAL) : nullptr;
    if (!ttf || !fc) {
        const char* why = dlerror();
        l.error = why ? why : "cannot load SDL_ttf or fontconfig";
        return l;
    }
    TtfLibrary& c = l.calls;
    std::string& e = l.error;
    // Each call is looked up even after one is missing: the first missing one is the reason.
    bool all = Find(ttf, "TTF_Init", c.Init, e);
    all &= Find(ttf, "TTF_Quit", c.Quit, e);
    all &= Find(ttf, "TTF_OpenFont", c.OpenFont, e);
    all &= Find(ttf, "TTF_CloseFont", c.CloseFont, e);
    all &= Find(ttf, "TTF_SizeUTF8", c.SizeUTF8, e);
    all &= Find(ttf, "TTF_RenderUTF8_Blended", c.RenderBlended, e);
    all &= Find(ttf, "TTF_RenderUTF8_Blended_Wrapped", c.RenderBlendedWrapped, e);
    all &= Find(fc, "FcInitLoadConfigAndFonts", c.InitLoadConfigAndFonts, e);
    all &= Find(fc, "FcNameParse", c.NameParse, e);
    all &= Find(fc, "FcConfigSubstitute", c.ConfigSubstitute, e);
    all &= Find(fc, "FcDefaultSubstitute", c.DefaultSubstitute, e);
    all &= Find(fc, "FcFontMatch", c.FontMatch, e);
    all &= Find(fc, "FcPatternGetString", c.PatternGetString, e);
    all &= Find(fc, "FcPatternDestroy", c.PatternDestroy, e);
    all &= Find(fc, "FcConfigDestroy", c.ConfigDestroy, e);
    if (!all) l.calls = {};
    return l;
}

}  // namespace

const TtfLibrary* LoadTtfLibrary(std::string* error) {
    // Loaded once and never unloaded: fonts opened through it live until the program ends.
    static const Loaded loaded = Load();
    if (!loaded.error.empty()) {
        if (error) *error = loaded.error;
        return nullptr;
    }
    return &loaded.calls;
}

}  // namespace engine
