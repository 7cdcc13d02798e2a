/*
 * Checks the small decision functions behind the SDL platform: where data is stored, which web
 * addresses may be opened, whether a network is up, whether drawing falls to the CPU, and whether
 * a display is there and how large the window can be. Most take their facts as arguments, so
 * tables of made-up environments, interfaces and renderer names can stand in for the machine. The
 * graphics device test is the exception and builds a real folder to look at.
 */
#include <gtest/gtest.h>

#include <net/if.h>
#include <sys/socket.h>
#include <filesystem>
#include <fstream>
#include <vector>

#include <map>

#include "engine/url_check.h"
#include "platform/sdl/data_folder.h"
#include "platform/sdl/display_check.h"
#include "platform/sdl/network_interfaces.h"
#include "platform/sdl/render_choice.h"

namespace {

// Wraps a map as an environment lookup. The lambda holds its own copy, so it stays valid after the
// argument is gone. An unset variable gives nullopt while one set to "" gives an empty string,
// which lets the tests tell the two apart.
engine::EnvLookup Env(std::map<std::string, std::string> vars) {
    return [vars](const std::string& name) -> std::optional<std::string> {
        auto it = vars.find(name);
        if (it == vars.end()) return std::nullopt;
        return it->second;
    };
}

// The first source that can be used wins. The flag and UNBROKEN_DATA_DIR are taken as they are,
// while "unbroken" is added under XDG_DATA_HOME and ".local/share/unbroken" under HOME. A slash at
// the end must not be doubled: "/xdg/" gives "/xdg/unbroken".
TEST(DataFolder, FlagThenVariableThenXdgThenHome) {
    struct Case {
        std::string flag;
        std::map<std::string, std::string> env;
        std::string path;
    };
    const std::map<std::string, std::string> all = {
        {"UNBROKEN_DATA_DIR", "/custom"}, {"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/ann"}};
    const Case cases[] = {
        {"/flag", all, "/flag"},
        {"", all, "/custom"},
        {"", {{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/ann"}}, "/xdg/unbroken"},
        {"", {{"XDG_DATA_HOME", "/xdg/"}, {"HOME", "/home/ann"}}, "/xdg/unbroken"},
        {"", {{"HOME", "/home/ann"}}, "/home/ann/.local/share/unbroken"},
        {"", {{"HOME", "/home/ann/"}}, "/home/ann/.local/share/unbroken"},
        {"", {{"HOME", "/"}}, "/.local/share/unbroken"},
        // Empty counts as unset; a relative XDG_DATA_HOME is not to be used.
        {"",
         {{"UNBROKEN_DATA_DIR", ""}, {"XDG_DATA_HOME", ""}, {"HOME", "/h"}},
         "/h/.local/share/unbroken"},
        {"", {{"XDG_DATA_HOME", "relative/share"}, {"HOME", "/h"}}, "/h/.local/share/unbroken"},
        {"rel", {}, "rel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const auto choice = engine::ResolveDataFolder(c.flag, Env(c.env));
        EXPECT_EQ(choice.error, "");
        EXPECT_EQ(choice.path, c.path);
    }
}

TEST(DataFolder, NoHomeAndNothingElseIsAnError) {
    // The relative XDG_DATA_HOME is passed over, which leaves only HOME, and that is not set.
    const auto choice = engine::ResolveDataFolder("", Env({{"XDG_DATA_HOME", "rel"}}));
    EXPECT_EQ(choice.path, "");
    EXPECT_NE(choice.error.find("HOME is not set"), std::string::npos) << choice.error;
}

TEST(UrlCheck, OnlyPlainWebAddressesPass) {
    // A address needs http or https, in any letter case, and a host that is not empty; a user name
    // or a port alone is no host. Spaces and control characters are refused anywhere, and text
    // before the scheme is too, so that an address cannot be read as a command option.
    const std::pair<const char*, bool> cases[] = {
        {"https://play.google.com/store/apps/details?id=com.example", true},
        {"http://example.com", true},
        {"HTTPS://Example.com/a#b", true},
        {"https://user@example.com:8080/x", true},
        {"", false},
        {"example.com", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"market://details?id=x", false},
        {"https://", false},
        {"https:///path", false},
        {"https://:80/", false},
        {"https://user@/x", false},
        {"-https://example.com", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n--new-window", false},
        {"https://example.com/\x7f", false},
        {" https://example.com", false},
        {"httpx://example.com", false},
    };
    for (const auto& [url, ok] : cases) EXPECT_EQ(engine::IsWebUrl(url), ok) << url;
    // The characters are all allowed here; the length of 5020 alone makes it fail.
    EXPECT_FALSE(engine::IsWebUrl("https://example.com/" + std::string(5000, 'a')));
}

TEST(Network, ReachableOnlyThroughAnInterfaceOtherThanLoopback) {
    using engine::NetInterface;
    // Both flags are needed for an interface to count: up means switched on, running means that it
    // has a link.
    const unsigned up = IFF_UP | IFF_RUNNING;
    const NetInterface lo{"lo", up | IFF_LOOPBACK, AF_INET};
    const NetInterface eth4{"eth0", up, AF_INET};
    const NetInterface eth6{"eth0", up, AF_INET6};
    // A link-level entry without an IP address, so it does not show that the network can be
    // reached.
    const NetInterface eth_link{"eth0", up, AF_PACKET};
    const NetInterface eth_down{"eth0", IFF_UP, AF_INET};  // cable out: up but not running
    const NetInterface wifi_off{"wlan0", 0, AF_INET};
    const std::pair<std::vector<NetInterface>, bool> cases[] = {
        {{}, false},
        {{lo}, false},
        {{lo, eth_link}, false},
        {{lo, eth_down, wifi_off}, false},
        {{lo, eth4}, true},
        {{eth6}, true},
        {{lo, eth_link, wifi_off, eth4}, true},
    };
    // The tables have no names, so a failure prints the row number, counted from 0.
    int i = 0;
    for (const auto& [list, reachable] : cases)
        EXPECT_EQ(engine::AnyNetworkUp(list), reachable) << i++;
}

TEST(RenderChoice, FramesSkipTheRendererOnlyWhereItWouldDrawOnTheCpu) {
    struct Case {
        const char* renderer;
        const char* gl;
        bool cpu;
    };
    // "LLVM" alone must not decide, as the AMD driver for a real card names it too; "llvmpipe" is
    // the sign of drawing on the CPU. The "software" renderer counts even with an empty GL name.
    const Case cases[] = {
        {"opengl", "llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"opengles2", "llvmpipe (LLVM 15.0.6, 128 bits)", true},
        {"opengl", "Gallium 0.4 on softpipe", true},
        {"opengl", "Software Rasterizer", true},
        {"opengl", "Apple Software Renderer", true},
        {"software", "", true},
        {"opengl", "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"opengl", "NVIDIA GeForce GTX 1060/PCIe/SSE2", false},
        {"opengl", "AMD Radeon RX 580 (polaris10, LLVM 15.0.6, DRM 3.49)", false},
        {"opengl", "", false},  // unknown: trust the GPU renderer and its vsync
        {"direct3d11", "", false},
        {"metal", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.renderer) + " / " + c.gl);
        EXPECT_EQ(engine::DrawsOnCpu(c.renderer, c.gl), c.cpu);
    }
}

TEST(RenderChoice, AMachineWithoutAGraphicsDeviceNeedsNoRendererProbe) {
    namespace fs = std::filesystem;
    const fs::path dri = fs::temp_directory_path() / "unbroken-dri-test";
    struct Case {
        const char* what;
        // A list with one nullptr means that the folder is not made at all, while an empty list
        // means a folder with nothing in it.
        std::vector<const char*> nodes;  // files in the device folder; nullptr: no folder
        bool none;
    };
    const Case cases[] = {
        {"no folder", {nullptr}, true},
        {"an empty folder", {}, true},
        {"only a folder of links", {"by-path"}, true},
        {"a card", {"by-path", "card0"}, false},
        {"a render node only", {"renderD128"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what the last case left, or its card0 would still be there for the next one.
        fs::remove_all(dri);
        // The empty check must come first, since front() may not be called on an empty vector.
        if (c.nodes.empty() || c.nodes.front()) {
            fs::create_directories(dri);
            // The stream is a temporary, so the file is created empty and closed at once.
            // "by-path" is made as a plain file like the rest, so only the names set the nodes
            // apart.
            for (const char* node : c.nodes) std::ofstream((dri / node).string()) << "";
        }
        EXPECT_EQ(engine::NoGraphicsDevice(dri.string()), c.none);
    }
    fs::remove_all(dri);
}

TEST(DisplayCheck, NoWindowSystemNamedMeansOneClearLineBeforeSdlProbes) {
    struct Case {
        std::map<std::string, std::string> env;
        bool missing;
    };
    // An empty variable counts as unset. A driver named in SDL_VIDEODRIVER is enough without a
    // display, as kmsdrm draws without a window system.
    const Case cases[] = {
        {{}, true},
        {{{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}}, true},
        {{{"HOME", "/h"}, {"XDG_RUNTIME_DIR", "/run/user/1000"}}, true},
        {{{"DISPLAY", ":0"}}, false},
        {{{"WAYLAND_DISPLAY", "wayland-0"}}, false},
        {{{"SDL_VIDEODRIVER", "kmsdrm"}}, false},
    };
    for (const Case& c : cases) {
        const std::string reason = engine::MissingDisplay(Env(c.env));
        // An empty reason means that a display was found, so the text serves as both the answer
        // and the message.
        EXPECT_EQ(!reason.empty(), c.missing) << reason;
        if (c.missing) {
            EXPECT_EQ(reason.find('\n'), std::string::npos) << "one line";
        }
    }
}

TEST(DisplayCheck, AWindowTallerThanTheScreenShrinksWithItsShape) {
    using engine::WindowSize;
    struct Case {
        WindowSize wanted, usable, got;
    };
    // The side that fits worst sets the scale for both. On 1280x1024 the height gives 1024 / 1280
    // = 0.8, so 720x1280 becomes 576x1024; on 600x2000 the width gives 600 / 720, and the height
    // of 1066.67 is cut to 1066. A window that fits is not enlarged.
    const Case cases[] = {
        {{450, 800}, {1920, 1080}, {450, 800}},  {{720, 1280}, {1280, 1024}, {576, 1024}},
        {{720, 1280}, {600, 2000}, {600, 1066}}, {{720, 1280}, {720, 1280}, {720, 1280}},
        {{720, 1280}, {0, 0}, {720, 1280}},  // screen unknown
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.wanted.width) + "x" + std::to_string(c.wanted.height) +
                     " on " + std::to_string(c.usable.width) + "x" +
                     std::to_string(c.usable.height));
        EXPECT_EQ(engine::FitWindow(c.wanted, c.usable), c.got);
    }
}

}  // namespace
