/*
 * Connects the game to the web page through C functions implemented in JavaScript. Poll drains the
 * page's event queue into pointers_, which also holds whether the page is visible and so whether
 * Present does any work. Present rasterises the draw list and passes the page the pixels with the
 * boxes that changed. Strings coming back from the page are freed here through Adopt, and sound
 * clips are sent once, then named by their address.
 */
#include "platform/web/browser_platform.h"

#include <cstdlib>
#include <ctime>

#include "engine/url_check.h"

extern "C" {
// browser_library.js
double unbroken_js_now();
void unbroken_js_canvas_size(int* width_height);
// Writes up to max_events records of kEventFloats floats each and returns how many it wrote.
int unbroken_js_take_events(float* out, int max_events);
void unbroken_js_present(const std::uint8_t* rgba, int width, int height, const int* boxes,
                         int box_count);
void unbroken_js_add_clip(const void* id, const float* samples, int count, int rate);
void unbroken_js_play(int voice, const void* clip, int loop, float volume, int muted);
void unbroken_js_stop(int voice);
void unbroken_js_mute(int voice, int muted);
// A nonzero *unreadable means the returned string is the error message and not the preferences.
char* unbroken_js_load_prefs(int* unreadable);
char* unbroken_js_save_prefs(const char* text);
int unbroken_js_online();
void unbroken_js_open_url(const char* url);
void unbroken_js_toast(const char* text);
void unbroken_js_clipboard(const char* text);
void unbroken_js_log(const char* line);
int unbroken_js_can_vibrate();
void unbroken_js_vibrate(int milliseconds);
int unbroken_js_can_share();
void unbroken_js_share(const char* text, const char* title, const char* file);
}

namespace engine {

namespace {

constexpr int kEventFloats = 5;  // kind, pointer, x, y, wheel
constexpr int kMaxEvents = 256;

// Takes ownership of a string the page allocated with malloc.
std::optional<std::string> Adopt(char* text) {
    // Null is kept apart from an empty string: LoadPrefs then returns its FileRead untouched,
    // while SavePrefs turns it into an empty result.
    if (!text) return std::nullopt;
    std::string out(text);
    std::free(text);
    return out;
}

}  // namespace

BrowserPlatform::BrowserPlatform(std::string data_folder) : data_folder_(std::move(data_folder)) {}

double BrowserPlatform::RealTime() {
    return unbroken_js_now();
}

std::time_t BrowserPlatform::WallClock() {
    return std::time(nullptr);
}

void BrowserPlatform::Poll(PlatformEvents& events) {
    float buffer[kMaxEvents * kEventFloats];
    int count = 0;
    do {
        // A full batch may have left more behind, so 300 waiting events are taken as 256 and then
        // 44. Stopping after one batch would leave the rest for a later frame.
        count = unbroken_js_take_events(buffer, kMaxEvents);
        for (int i = 0; i < count; ++i) {
            const float* e = buffer + i * kEventFloats;
            PageEvent event;
            event.kind = static_cast<PageEvent::Kind>(static_cast<int>(e[0]));
            event.pointer = static_cast<int>(e[1]);
            event.at = {e[2], e[3]};
            event.wheel = e[4];
            pointers_.Feed(event);
        }
    } while (count == kMaxEvents);
    // Called once, after the whole queue, and also when the queue was empty, since Feed may have
    // put events into pointers_ between polls.
    pointers_.TakeFrame(events);
}

Vec2 BrowserPlatform::ScreenSize() {
    int size[2] = {0, 0};
    unbroken_js_canvas_size(size);
    return {static_cast<float>(size[0]), static_cast<float>(size[1])};
}

void BrowserPlatform::Present(const DrawList& frame) {
    // This has to come before Rasterize: the changed boxes are relative to the frame rasterised
    // last, so a frame rasterised but not shown would have its changes missing from the next
    // upload.
    if (!pointers_.visible() || frame.width <= 0 || frame.height <= 0) return;
    const Image& pixels = raster_.Rasterize(frame);
    if (pixels.Empty()) return;
    const std::vector<FrameRasterizer::Box>& changed = raster_.changed();
    if (changed.empty()) return;
    std::vector<int> flat;
    flat.reserve(changed.size() * 4);
    // Four ints a box, in the order left, top, right, bottom. The count passed on is of boxes, so
    // two boxes are eight ints with a count of 2.
    for (const FrameRasterizer::Box& b : changed) flat.insert(flat.end(), {b.x0, b.y0, b.x1, b.y1});
    unbroken_js_present(pixels.rgba.data(), pixels.width, pixels.height, flat.data(),
                        static_cast<int>(changed.size()));
}

void BrowserPlatform::PlaySound(int voice, const AudioClipPtr& clip, bool loop, float volume,
                                bool muted) {
    if (!clip || clip->samples.empty()) return;
    // insert reports true only the first time an address is seen, so the samples cross to the page
    // once. The clip is then kept for the life of the backend: were it freed, a new clip could get
    // the same address and the page would play the old samples for it.
    if (sent_clips_.insert(clip.get()).second) {
        kept_clips_.push_back(clip);
        unbroken_js_add_clip(clip.get(), clip->samples.data(),
                             static_cast<int>(clip->samples.size()), clip->sample_rate);
    }
    unbroken_js_play(voice, clip.get(), loop ? 1 : 0, volume, muted ? 1 : 0);
}

void BrowserPlatform::StopSound(int voice) {
    unbroken_js_stop(voice);
}

void BrowserPlatform::SetSoundMuted(int voice, bool muted) {
    unbroken_js_mute(voice, muted ? 1 : 0);
}

engine::FileRead BrowserPlatform::LoadPrefs() {
    int unreadable = 0;
    std::optional<std::string> text = Adopt(unbroken_js_load_prefs(&unreadable));
    engine::FileRead read;
    // Nothing came back, so the result keeps its default kind and neither text nor error is set.
    if (!text) return read;
    // A storage the page may not read must never be saved over with defaults.
    read.kind = unreadable ? engine::FileRead::Kind::Unreadable : engine::FileRead::Kind::Read;
    (unreadable ? read.error : read.text) = std::move(*text);
    return read;
}

std::string BrowserPlatform::SavePrefs(const std::string& text) {
    return Adopt(unbroken_js_save_prefs(text.c_str())).value_or("");
}

bool BrowserPlatform::NetworkReachable() {
    return unbroken_js_online() != 0;
}

void BrowserPlatform::OpenUrl(const std::string& url) {
    // A refused address is only logged; the caller is not told.
    if (!IsWebUrl(url)) {
        WriteLog("not opened: not a web address: " + url);
        return;
    }
    WriteLog("opening " + url);
    unbroken_js_open_url(url.c_str());
}

void BrowserPlatform::ShowToast(const std::string& text) {
    WriteLog("toast: " + text);
    unbroken_js_toast(text.c_str());
}

void BrowserPlatform::SetClipboard(const std::string& text) {
    unbroken_js_clipboard(text.c_str());
}

void BrowserPlatform::WriteLog(const std::string& line) {
    unbroken_js_log(line.c_str());
}

bool BrowserPlatform::CanVibrate() {
    return unbroken_js_can_vibrate() != 0;
}

void BrowserPlatform::Vibrate(int milliseconds) {
    // Zero and negative lengths are dropped here and never reach the page.
    if (milliseconds > 0) unbroken_js_vibrate(milliseconds);
}

bool BrowserPlatform::CanShare() {
    return unbroken_js_can_share() != 0;
}

void BrowserPlatform::Share(const ShareRequest& request) {
    // Only a file of our own data folder is handed to the page, never a path from elsewhere.
    const bool ours = request.filePath.rfind(data_folder_ + "/", 0) == 0 &&
                      request.filePath.find("/../") == std::string::npos;
    // With the data folder "/data", "/data/a.png" is attached but "/data2/a.png" is not, because
    // the prefix includes the slash. An empty path fails the same test, but is simply a share
    // without a file and is not logged. When a file is refused, the text and title are still
    // shared.
    if (!request.filePath.empty() && !ours)
        WriteLog("share: file not attached: " + request.filePath);
    unbroken_js_share(request.text.c_str(), request.subject.c_str(),
                      ours ? request.filePath.c_str() : "");
}

}  // namespace engine
