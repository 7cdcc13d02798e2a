#include "render/raster_cache.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string_view>

namespace art {

namespace {

constexpr float kPi = 3.14159265358979f;
// No single layer may take more than this share of the cache, so one huge draw cannot flush
// everything else; layers not yet drawn twice share the same part of it.
constexpr size_t kLargestShare = 4;
// Rows per part of the last segment drawn anew: a diagonal segment then redraws little more
// than the band it lies in.
constexpr int kStripRows = 16;
// A layer whose area holds more than this is drawn in bands of kBandBytes, so no image of all of
// it is ever made.
constexpr size_t kWholeBytes = size_t{1} << 20;
constexpr size_t kBandBytes = size_t{256} << 10;

// Strips: the pixels near a polyline's last segment alone, made ahead for the frame that adds it.
// MovedSprite: a sprite kept for every place a whole number of pixels away.
enum class What : std::uint32_t {
    Sprite = 1,
    Text,
    Polyline,
    RoundRect,
    Disc,
    Strips,
    MovedSprite
};

bool IsSprite(std::uint32_t what) {
    return what == static_cast<std::uint32_t>(What::Sprite) ||
           what == static_cast<std::uint32_t>(What::MovedSprite);
}

// On a grid of 1/256 pixel and within 8192 pixels of the origin, every coordinate an upright
// blit works out (edges, centres, offsets from a pixel's centre) is exact in a float, so the
// sprite's pixels moved by whole pixels are the pixels drawn at the moved place.
bool OnFineGrid(float v) {
    return std::fabs(v) < 8192 && std::floor(v * 256) == v * 256;
}

// The float's bits, so a key tells 0.0 from -0.0 and never rounds (memcpy: the web toolchain's
// library has no std::bit_cast).
void Put(std::vector<std::uint32_t>& w, float v) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    w.push_back(bits);
}
void Put(std::vector<std::uint32_t>& w, Color c) {
    Put(w, c.r), Put(w, c.g), Put(w, c.b), Put(w, c.a);
}
void Put(std::vector<std::uint32_t>& w, Rect r) {
    Put(w, r.x), Put(w, r.y), Put(w, r.w), Put(w, r.h);
}

// Rounds outwards to whole pixels, saturating far outside any frame.
int Floor(float v) {
    return static_cast<int>(std::clamp(std::floor(v), -1e6f, 1e6f));
}
int Ceil(float v) {
    return static_cast<int>(std::clamp(std::ceil(v), -1e6f, 1e6f));
}

// The draw of a whole polyline, for a layer drawn in bands.
auto Polyline(const std::vector<Vec2>& points, float width, Color color, float glow) {
    return [&points, width, color, glow](Painter& local) {
        local.DrawPolyline(points, width, color, glow);
    };
}

}  // namespace

size_t RasterCache::KeyHash::operator()(const Key& k) const {
    const std::string_view words(reinterpret_cast<const char*>(k.words.data()),
                                 k.words.size() * sizeof(std::uint32_t));
    const size_t h = std::hash<std::string_view>{}(words);
    return h ^ (std::hash<std::string>{}(k.text) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2));
}

size_t RasterCache::Entry::Bytes() const {
    return layer.Bytes() + 2 * (key.words.size() * sizeof(std::uint32_t) + key.text.size()) +
           sizeof(Entry);
}

RasterCache::RasterCache(size_t max_bytes) : max_bytes_(max_bytes) {}

void RasterCache::Clear() {
    pending_.clear();
    index_.clear();
    probation_.clear();
    probation_head_ = 0;
    lru_.clear();
    for (Made& m : made_) m = {};
    bytes_ = 0;
    fresh_bytes_ = 0;
}

void RasterCache::Erase(Lru::iterator entry) {
    if (entry->probation)
        probation_.erase(
            std::find(probation_.begin() + static_cast<std::ptrdiff_t>(probation_head_),
                      probation_.end(), entry));
    bytes_ -= entry->Bytes();
    if (entry->Fresh()) fresh_bytes_ -= entry->Bytes();
    index_.erase(entry->key);
    lru_.erase(entry);
}

void RasterCache::LimitFresh(size_t bytes) {
    fresh_most_ = bytes;
}

void RasterCache::SetCanvasOrder(engine::PixelOrder order) {
    order_ = order;
}

void RasterCache::SetWindow(const Layer::Box* window) {
    windowed_ = window != nullptr;
    if (window) window_ = *window;
}

void RasterCache::Composite(Painter& canvas, const Layer& layer,
                            const std::vector<Layer::Box>* holes, Shift shift) {
    CompositeLayer(canvas, layer, holes, windowed_ ? &window_ : nullptr, order_, shift.x, shift.y);
}

const Layer* RasterCache::Moved(const Layer& layer, Shift shift) {
    if (shift.x == 0 && shift.y == 0) return &layer;
    moved_.damage.clear();
    for (const Layer::Box& b : layer.damage)
        moved_.damage.push_back({b.x0 + shift.x, b.y0 + shift.y, b.x1 + shift.x, b.y1 + shift.y});
    return &moved_;
}

void RasterCache::EndFrame() {
    while (probation_head_ < probation_.size() &&
           probation_[probation_head_]->made + kProbationFrames <= frame_) {
        const Lru::iterator entry = probation_[probation_head_++];
        entry->probation = false;
        if (entry->used == entry->made) Erase(entry);
    }
    if (probation_head_ * 2 > probation_.size()) {
        probation_.erase(probation_.begin(),
                         probation_.begin() + static_cast<std::ptrdiff_t>(probation_head_));
        probation_head_ = 0;
    }
    DropLeft();
    ++frame_;
    last_prefixes_.swap(prefixes_);
    prefixes_.clear();
}

bool RasterCache::Place::Near(const Place& o) const {
    // The sizes of one breath are scaled about one centre, which rounding may move a little.
    return image == o.image && std::fabs(x - o.x) < 0.5f && std::fabs(y - o.y) < 0.5f;
}

RasterCache::Place RasterCache::PlaceOf(const Entry& sprite) {
    const auto& w = sprite.key.words;
    return {
        static_cast<std::uintptr_t>(w[1]) | static_cast<std::uintptr_t>(std::uint64_t{w[2]} << 32),
        sprite.x, sprite.y};
}

void RasterCache::SpriteMade(const Place& at) {
    Made* last = nullptr;
    for (Made& m : made_)
        if (m.at.image == at.image) last = &m;
    if (!last) {
        made_[made_next_++ % kMadePlaces] = {at, false, frame_, 0};
        return;
    }
    if (last->at.Near(at)) {
        last->again = true;
        last->frame = frame_;
        return;
    }
    // Made at a new place in each of the last frames, one a frame: a sprite that follows the
    // finger, whose old places are not drawn again. An image drawn at many places (the dots)
    // makes them in one frame, and never two layers at one place before going elsewhere.
    const int moves = last->frame + 1 == frame_ ? last->moves + 1 : 0;
    if (last->again || moves >= 2)
        for (Entry& e : lru_)
            if (IsSprite(e.key.words[0]) && PlaceOf(e).Near(last->at)) e.left = frame_;
    *last = {at, false, frame_, moves};
}

void RasterCache::DropLeft() {
    for (auto it = lru_.begin(); it != lru_.end();) {
        const auto entry = it++;
        // A picture let go (the splash's icon once no screen shows it) is never laid again.
        if (IsSprite(entry->key.words[0]) && entry->source.expired()) {
            Erase(entry);
            continue;
        }
        if (!entry->left || entry->left + kLeftFrames > frame_) continue;
        if (entry->used <= entry->left) {
            Erase(entry);
        } else {
            entry->left = 0;  // drawn again since: the marker came back
        }
    }
}

RasterCache::Box RasterCache::Area(const Painter& canvas, float x0, float y0, float x1, float y1) {
    const Rect clip = canvas.Clip();
    Box b{static_cast<int>(clip.x), static_cast<int>(clip.y), static_cast<int>(clip.x + clip.w),
          static_cast<int>(clip.y + clip.h)};
    if (!(x0 <= x1) || !(y0 <= y1)) return {0, 0, 0, 0};  // also rejects NaN
    // Two pixels of margin over the widest box any of the drawing calls uses.
    b.x0 = std::max(b.x0, Floor(x0) - 2), b.y0 = std::max(b.y0, Floor(y0) - 2);
    b.x1 = std::min(b.x1, Ceil(x1) + 2), b.y1 = std::min(b.y1, Ceil(y1) + 2);
    if (b.x1 <= b.x0 || b.y1 <= b.y0) return {0, 0, 0, 0};
    return b;
}

void RasterCache::AddClip(Key& key, const Painter& canvas) {
    Put(key.words, canvas.Clip());
}

const Layer* RasterCache::Find(const Key& key, const engine::ImagePtr* source) {
    auto it = index_.find(key);
    if (it == index_.end()) return nullptr;
    Lru::iterator entry = it->second;
    // The same address may belong to a new image once the old one is gone.
    if (source && entry->source.expired()) {
        Erase(entry);
        return nullptr;
    }
    if (entry->Fresh() && entry->made != frame_) fresh_bytes_ -= entry->Bytes();
    entry->used = frame_;
    lru_.splice(lru_.begin(), lru_, entry);
    ++hits_;
    return &entry->layer;
}

bool RasterCache::Pack(Box area, size_t most, DrawFn draw, Layer& out) {
    const int w = area.x1 - area.x0, h = area.y1 - area.y0;
    const size_t row_bytes = static_cast<size_t>(w) * 4;
    const size_t all = row_bytes * static_cast<size_t>(h);
    const int rows = all <= kWholeBytes ? h : std::max(1, static_cast<int>(kBandBytes / row_bytes));
    out = Layer();
    for (int y = area.y0; y < area.y1; y += rows) {
        scratch_.width = w;
        scratch_.height = std::min(rows, area.y1 - y);
        scratch_.rgba.assign(row_bytes * static_cast<size_t>(scratch_.height), 0);
        Painter local(scratch_, area.x0, y);
        draw(local);
        Layer band = PackLayer(scratch_, area.x0, y);
        if (rows == h) {
            out = std::move(band);
            return out.Bytes() <= most;
        }
        const size_t offset = out.pixels.size(), grown = offset + band.pixels.size();
        if (grown > out.pixels.capacity()) {
            // Grown by a quarter, not doubled: a large layer and its copy stay near its size.
            out.pixels.reserve(std::max(grown, out.pixels.capacity() + out.pixels.capacity() / 4));
        }
        for (Layer::Run run : band.runs) {
            run.offset += offset;
            out.runs.push_back(run);
        }
        out.pixels.insert(out.pixels.end(), band.pixels.begin(), band.pixels.end());
        out.damage.insert(out.damage.end(), band.damage.begin(), band.damage.end());
        if (out.Bytes() > most) return false;
    }
    out.pixels.shrink_to_fit();
    out.runs.shrink_to_fit();
    out.damage.shrink_to_fit();
    return true;
}

const Layer* RasterCache::Make(Key key, const engine::ImagePtr* source, Box area, DrawFn draw) {
    ++misses_;
    Layer layer;
    if (!Pack(area, max_bytes_ / kLargestShare, draw, layer)) return nullptr;
    return Keep(std::move(key), source, std::move(layer));
}

const Layer* RasterCache::Keep(Key key, const engine::ImagePtr* source, Layer layer) {
    ShrinkToAlpha(layer);
    Entry entry{std::move(key), {}, std::move(layer), frame_, frame_};
    if (entry.Bytes() > max_bytes_ / kLargestShare) return nullptr;
    if (source) entry.source = *source;
    bytes_ += entry.Bytes();
    fresh_bytes_ += entry.Bytes();
    entry.probation = true;
    lru_.push_front(std::move(entry));
    index_.emplace(lru_.front().key, lru_.begin());
    probation_.push_back(lru_.begin());
    const Layer* made = &lru_.front().layer;
    Trim();
    return made;
}

const Layer* RasterCache::DrawStraight(Painter& canvas, Box area, DrawFn draw, Shift shift) {
    // Only what shows: a moved sprite's area is all of it, not the part inside the clip.
    Box shows = Area(canvas, -1e7f, -1e7f, 1e7f, 1e7f);
    if (windowed_) {
        shows.x0 = std::max(shows.x0, window_.x0), shows.y0 = std::max(shows.y0, window_.y0);
        shows.x1 = std::min(shows.x1, window_.x1), shows.y1 = std::min(shows.y1, window_.y1);
    }
    area.x0 = std::max(area.x0, shows.x0 - shift.x);
    area.y0 = std::max(area.y0, shows.y0 - shift.y);
    area.x1 = std::min(area.x1, shows.x1 - shift.x);
    area.y1 = std::min(area.y1, shows.y1 - shift.y);
    uncached_.damage.clear();
    if (area.x1 <= area.x0 || area.y1 <= area.y0) return &uncached_;
    const size_t row_bytes = static_cast<size_t>(area.x1 - area.x0) * 4;
    const int rows = std::max(1, static_cast<int>(kBandBytes / row_bytes));
    for (int y = area.y0; y < area.y1; y += rows) {
        Layer band;
        Pack({area.x0, y, area.x1, std::min(area.y1, y + rows)}, std::numeric_limits<size_t>::max(),
             draw, band);
        Composite(canvas, band, nullptr, shift);
        for (const Layer::Box& b : band.damage)
            uncached_.damage.push_back(
                {b.x0 + shift.x, b.y0 + shift.y, b.x1 + shift.x, b.y1 + shift.y});
    }
    return &uncached_;
}

const Layer* RasterCache::Lay(Painter& canvas, Key key, const engine::ImagePtr* source, Box area,
                              DrawFn draw, size_t least, Shift shift) {
    laid_ = nullptr;
    if (area.x1 <= area.x0) return nullptr;
    const Layer* layer = Find(key, source);
    if (!layer && (!keeping_ || least > max_bytes_ / kLargestShare))
        return DrawStraight(canvas, area, draw, shift);
    if (!layer && sparing_ && windowed_) {
        const Box at{area.x0 + shift.x, area.y0 + shift.y, area.x1 + shift.x, area.y1 + shift.y};
        const long long w = std::min(at.x1, window_.x1) - std::max(at.x0, window_.x0);
        const long long h = std::min(at.y1, window_.y1) - std::max(at.y0, window_.y0);
        const long long all = static_cast<long long>(at.x1 - at.x0) * (at.y1 - at.y0);
        if (w <= 0 || h <= 0 || 2 * w * h < all) return DrawStraight(canvas, area, draw, shift);
    }
    if (!layer) layer = Make(std::move(key), source, area, draw);
    if (!layer) return DrawStraight(canvas, area, draw, shift);
    laid_ = &lru_.front();  // Find and Keep both leave it in front
    Composite(canvas, *layer, nullptr, shift);
    return Moved(*layer, shift);
}

void RasterCache::Trim() {
    // The newest entry is never the one dropped: it fits by kLargestShare. Of layers not yet drawn
    // twice, those of this frame stay: the next may draw them again.
    const size_t fresh_most = std::min(max_bytes_ / kLargestShare, fresh_most_);
    for (auto it = lru_.end(); fresh_bytes_ > fresh_most;) {
        const auto older = std::prev(it);
        if (older == lru_.begin()) break;
        if (older->Fresh() && older->made != frame_) {
            Erase(older);
        } else {
            it = older;
        }
    }
    while (bytes_ > max_bytes_ && lru_.size() > 1) Erase(std::prev(lru_.end()));
}

RasterCache::Key RasterCache::SpriteKey(const Painter& canvas, const engine::ImagePtr& src,
                                        Rect* dst, Color tint, float rotation_deg, Box* area,
                                        Shift* shift) {
    Key key;
    key.words.reserve(20);
    key.words.push_back(static_cast<std::uint32_t>(What::Sprite));
    const auto address = reinterpret_cast<std::uintptr_t>(src.get());
    key.words.push_back(static_cast<std::uint32_t>(address));
    key.words.push_back(static_cast<std::uint32_t>(static_cast<std::uint64_t>(address) >> 32));
    const Rect d = *dst;
    *shift = {};
    if (rotation_deg == 0 && OnFineGrid(d.x) && OnFineGrid(d.y) && OnFineGrid(d.w) &&
        OnFineGrid(d.h) && OnFineGrid(d.x + d.w) && OnFineGrid(d.y + d.h)) {
        // Drawn whole and laid inside the clip, which then is not part of what it looks like;
        // only while all of it is on the canvas, so no pixel of it is made in vain for good.
        const Image& on = canvas.image();
        const Box whole{Floor(d.x - 1) - 2, Floor(d.y - 1) - 2, Ceil(d.x + d.w + 1) + 2,
                        Ceil(d.y + d.h + 1) + 2};
        if (whole.x0 >= canvas.origin_x() && whole.y0 >= canvas.origin_y() &&
            whole.x1 <= canvas.origin_x() + on.width && whole.y1 <= canvas.origin_y() + on.height) {
            *shift = {Floor(d.x), Floor(d.y)};
            *dst = {d.x - static_cast<float>(shift->x), d.y - static_cast<float>(shift->y), d.w,
                    d.h};
            *area = {whole.x0 - shift->x, whole.y0 - shift->y, whole.x1 - shift->x,
                     whole.y1 - shift->y};
            key.words[0] = static_cast<std::uint32_t>(What::MovedSprite);
            Put(key.words, *dst), Put(key.words, tint), Put(key.words, rotation_deg);
            return key;
        }
    }
    Put(key.words, d), Put(key.words, tint), Put(key.words, rotation_deg);
    AddClip(key, canvas);
    const Vec2 c = d.Center();
    const float rad = rotation_deg * kPi / 180.0f;
    const float cs = std::cos(rad), sn = std::sin(rad);
    const float ex = std::fabs(cs) * d.w * 0.5f + std::fabs(sn) * d.h * 0.5f;
    const float ey = std::fabs(sn) * d.w * 0.5f + std::fabs(cs) * d.h * 0.5f;
    *area = Area(canvas, std::min(d.x, c.x - ex) - 1, std::min(d.y, c.y - ey) - 1,
                 std::max(d.x + d.w, c.x + ex) + 1, std::max(d.y + d.h, c.y + ey) + 1);
    return key;
}

const Layer* RasterCache::BlitScaled(Painter& canvas, const engine::ImagePtr& src, Rect dst,
                                     Color tint, float rotation_deg) {
    if (!src || src->Empty() || !(dst.w > 0) || !(dst.h > 0) || tint.a <= 0) return nullptr;
    Box area{};
    Shift shift{0, 0};
    Rect drawn = dst;
    Key key = SpriteKey(canvas, src, &drawn, tint, rotation_deg, &area, &shift);
    const Image& image = *src;
    const std::uint64_t misses = misses_;
    const Layer* layer = Lay(
        canvas, std::move(key), &src, area,
        [&](Painter& local) { local.BlitScaled(image, drawn, tint, rotation_deg); }, 0, shift);
    const Place at{reinterpret_cast<std::uintptr_t>(src.get()), dst.x + dst.w * 0.5f,
                   dst.y + dst.h * 0.5f};
    if (laid_) laid_->x = at.x, laid_->y = at.y;
    if (misses_ != misses) SpriteMade(at);
    return layer;
}

bool RasterCache::MakeAhead(const Painter& canvas, const engine::ImagePtr& src, Rect dst,
                            Color tint, float rotation_deg) {
    if (!src || src->Empty() || !(dst.w > 0) || !(dst.h > 0) || tint.a <= 0) return false;
    Box area{};
    Shift shift{0, 0};
    Rect drawn = dst;
    Key key = SpriteKey(canvas, src, &drawn, tint, rotation_deg, &area, &shift);
    if (area.x1 <= area.x0 || Find(key, &src)) return false;
    const Image& image = *src;
    if (Make(std::move(key), &src, area,
             [&](Painter& local) { local.BlitScaled(image, drawn, tint, rotation_deg); }))
        lru_.front().x = dst.x + dst.w * 0.5f, lru_.front().y = dst.y + dst.h * 0.5f;
    return true;
}

const Layer* RasterCache::DrawText(Painter& canvas, const std::string& utf8, Rect rect, float px,
                                   Color color, engine::TextAlign align, bool bold, bool wrap) {
    if (utf8.empty() || !(px > 0) || !(rect.w > 0) || !(rect.h > 0) || color.a <= 0) return nullptr;
    Key key;
    key.words.reserve(18);
    key.words.push_back(static_cast<std::uint32_t>(What::Text));
    key.words.push_back(static_cast<std::uint32_t>(align) | (bold ? 8u : 0u) | (wrap ? 16u : 0u));
    Put(key.words, rect), Put(key.words, px), Put(key.words, color);
    AddClip(key, canvas);
    key.text = utf8;
    const Box area = Area(canvas, rect.x, rect.y, rect.x + rect.w, rect.y + rect.h);
    return Lay(canvas, std::move(key), nullptr, area,
               [&](Painter& local) { local.DrawText(utf8, rect, px, color, align, bold, wrap); });
}

RasterCache::Key RasterCache::PolylineKey(const Painter& canvas, const std::vector<Vec2>& points,
                                          float width, Color color, float glow, Box* area) {
    Key key;
    key.words.reserve(12 + points.size() * 2);
    key.words.push_back(static_cast<std::uint32_t>(What::Polyline));
    Put(key.words, width), Put(key.words, glow), Put(key.words, color);
    AddClip(key, canvas);
    float minx = points[0].x, maxx = minx, miny = points[0].y, maxy = miny;
    for (const Vec2& p : points) {
        Put(key.words, p.x), Put(key.words, p.y);
        minx = std::min(minx, p.x), maxx = std::max(maxx, p.x);
        miny = std::min(miny, p.y), maxy = std::max(maxy, p.y);
    }
    const float reach = std::max(width, 1.0f) * 0.5f + std::max(glow, 0.0f) + 1.0f;
    *area = Area(canvas, minx - reach, miny - reach, maxx + reach, maxy + reach);
    return key;
}

RasterCache::Key RasterCache::StripsKey(Key polyline) {
    polyline.words[0] = static_cast<std::uint32_t>(What::Strips);
    return polyline;
}

size_t RasterCache::PrefixHash(const Key& key, size_t points) {
    const std::string_view words(reinterpret_cast<const char*>(key.words.data()),
                                 (key.words.size() - 2 * points) * sizeof(std::uint32_t));
    return std::hash<std::string_view>{}(words);
}

bool RasterCache::DrawnBefore(size_t prefix) const {
    return std::find(last_prefixes_.begin(), last_prefixes_.end(), prefix) != last_prefixes_.end();
}

const Layer* RasterCache::DrawPolyline(Painter& canvas, const std::vector<Vec2>& points,
                                       float width, Color color, float glow) {
    if (points.size() < 2 || !(width > 0) || color.a <= 0) return nullptr;
    Box area{};
    const Key key = PolylineKey(canvas, points, width, color, glow, &area);
    if (area.x1 <= area.x0) return nullptr;
    const size_t prefix = PrefixHash(key);
    prefixes_.push_back(prefix);
    const Layer* layer = Find(key, nullptr);
    if (!layer && points.size() >= 3) {
        const std::vector<Vec2> drawn(points.begin(), points.end() - 1);
        if (points.back() == drawn.back()) {
            // A free end resting on the last dot adds no pixel: each takes its nearest point.
            size_t grown = 0;
            layer = PolylineLayer(canvas, drawn, width, color, glow, &grown);
            if (layer && grown > 0)
                return LaySplit(canvas, *layer, drawn, grown, width, color, glow, area);
        } else if (DrawnBefore(prefix) || DrawnBefore(PrefixHash(key, 2))) {
            // The free end moved, or an edge was added since the frame before: the drawn part
            // is kept or grows from the one kept.
            return DrawStroke(canvas, points, width, color, glow, area);
        }
    }
    if (!layer) layer = PolylineLayer(canvas, points, width, color, glow);
    if (!layer) return DrawStraight(canvas, area, Polyline(points, width, color, glow));
    Composite(canvas, *layer);
    return layer;
}

void RasterCache::LastSegmentStrips(const std::vector<Vec2>& points, size_t segments, float width,
                                    float glow, Box area) {
    // Every pixel within reach of the last segments, in bands of rows; the rest of the whole
    // polyline is exactly the polyline without them, as each pixel takes its nearest segment.
    // One box a band for all the segments, so no two boxes share a row.
    const size_t first = points.size() - 1 - segments;
    const float reach = std::max(width, 1.0f) * 0.5f + std::max(glow, 0.0f) + 1.0f;
    float top = points[first].y, bottom = top;
    for (size_t i = first + 1; i < points.size(); ++i)
        top = std::min(top, points[i].y), bottom = std::max(bottom, points[i].y);
    const int y0 = std::max(area.y0, Floor(top - reach) - 1);
    const int y1 = std::min(area.y1, Ceil(bottom + reach) + 1);
    holes_.clear();
    for (int ry = y0; ry < y1; ry += kStripRows) {
        const int ry1 = std::min(y1, ry + kStripRows);
        int x0 = std::numeric_limits<int>::max(), x1 = std::numeric_limits<int>::min();
        for (size_t i = first; i + 1 < points.size(); ++i) {
            const Vec2 a = points[i], b = points[i + 1], ab = b - a;
            if (ry1 <= Floor(std::min(a.y, b.y) - reach) - 1 ||
                ry >= Ceil(std::max(a.y, b.y) + reach) + 1)
                continue;  // no row of the band lies within reach of this segment
            float t0 = 0, t1 = 1;
            if (std::fabs(ab.y) > 1e-6f) {
                t0 = std::clamp((ry - reach - a.y) / ab.y, 0.0f, 1.0f);
                t1 = std::clamp((ry1 + reach - a.y) / ab.y, 0.0f, 1.0f);
            }
            const float xa = a.x + ab.x * t0, xb = a.x + ab.x * t1;
            x0 = std::min(x0, Floor(std::min(xa, xb) - reach) - 1);
            x1 = std::max(x1, Ceil(std::max(xa, xb) + reach) + 1);
        }
        x0 = std::max(area.x0, x0), x1 = std::min(area.x1, x1);
        if (x1 > x0) holes_.push_back({x0, ry, x1, ry1});
    }
}

void RasterCache::DrawStrip(const Layer::Box& h, const std::vector<Vec2>& points, float width,
                            Color color, float glow) {
    strip_.width = h.x1 - h.x0;
    strip_.height = h.y1 - h.y0;
    strip_.rgba.assign(static_cast<size_t>(strip_.width) * strip_.height * 4, 0);
    Painter local(strip_, h.x0, h.y0);
    local.DrawPolyline(points, width, color, glow);
}

const Layer* RasterCache::PolylineLayer(const Painter& canvas, const std::vector<Vec2>& points,
                                        float width, Color color, float glow, size_t* later) {
    Box area{};
    Key key = PolylineKey(canvas, points, width, color, glow, &area);
    if (area.x1 <= area.x0) return nullptr;
    if (const Layer* kept = Find(key, nullptr)) return kept;
    const Layer* part = nullptr;
    Key part_key;
    if (points.size() >= 3) {
        const std::vector<Vec2> drawn(points.begin(), points.end() - 1);
        Box drawn_area{};
        part_key = PolylineKey(canvas, drawn, width, color, glow, &drawn_area);
        part = Find(part_key, nullptr);
    }
    // The kept part lies inside the stroke's box (both clipped alike); checked all the same, as
    // its rows are copied without a clip.
    const bool inside =
        part && std::all_of(part->damage.begin(), part->damage.end(), [&](const Layer::Box& b) {
            return b.x0 >= area.x0 && b.x1 <= area.x1 && b.y0 >= area.y0 && b.y1 <= area.y1;
        });
    if (!inside)
        return Make(std::move(key), nullptr, area,
                    [&](Painter& local) { local.DrawPolyline(points, width, color, glow); });
    if (later) {
        // Growing copies every run of the kept part: the frame that adds the edge shows the part
        // and the new edge's pixels instead, and the grown layer is made at the next frame's
        // start, once this one is on screen.
        const bool named = std::any_of(pending_.begin(), pending_.end(),
                                       [&](const Growth& g) { return g.key == key; });
        if (!named)
            pending_.push_back(
                {std::move(key), std::move(part_key), points, width, color, glow, area});
        *later = 1;
        return part;
    }
    return Grow(std::move(key), part_key, *part, area, points, width, color, glow);
}

void RasterCache::GrowPending() {
    if (pending_.empty()) return;
    std::vector<Growth> pending;
    pending.swap(pending_);
    // Made as of the frame that drew them, so their probation is what it would have been.
    --frame_;
    for (Growth& g : pending) {
        if (index_.count(g.key)) continue;
        const Layer* part = Find(g.part_key, nullptr);
        if (!part) continue;  // pushed out since: the next draw makes the stroke whole
        // The new edge's pixels made ahead are of no more use once the stroke is grown.
        auto strips = index_.find(StripsKey(g.key));
        if (strips != index_.end()) Erase(strips->second);
        Grow(std::move(g.key), g.part_key, *part, g.area, g.points, g.width, g.color, g.glow);
    }
    ++frame_;
}

const Layer* RasterCache::Grow(Key key, const Key& part_key, const Layer& kept_part, Box area,
                               const std::vector<Vec2>& points, float width, Color color,
                               float glow) {
    const Layer* part = &kept_part;
    // The kept polyline without its last segment, with the strips near that segment drawn
    // anew: a stroke that grows by an edge costs the edge, not the stroke. Rows away from the
    // strips take the kept runs as they are.
    ++misses_;
    LastSegmentStrips(points, 1, width, glow, area);
    Layer grown;
    // In the kept part's form: a stroke of one colour grows without being widened to RGBA.
    grown.alpha_only = part->alpha_only;
    std::memcpy(grown.ink, part->ink, sizeof grown.ink);
    grown.pixels.reserve(part->pixels.size() + part->pixels.size() / 4);
    const std::vector<Layer::Run>& runs = part->runs;
    size_t r = 0;
    auto copy_runs_above = [&](int y_end) {
        const size_t size = part->alpha_only ? 1 : 4;
        for (; r < runs.size() && runs[r].y < y_end; ++r) {
            const Layer::Run& run = runs[r];
            grown.runs.push_back({run.y, run.x0, run.x1, grown.pixels.size()});
            const auto* from = part->pixels.data() + run.offset;
            grown.pixels.insert(grown.pixels.end(), from,
                                from + static_cast<size_t>(run.x1 - run.x0) * size);
        }
    };
    const int w = area.x1 - area.x0;
    for (const Layer::Box& h : holes_) {
        copy_runs_above(h.y0);
        // The band's rows whole: the kept runs, then the strip over them.
        scratch_.width = w;
        scratch_.height = h.y1 - h.y0;
        scratch_.rgba.assign(static_cast<size_t>(w) * scratch_.height * 4, 0);
        for (; r < runs.size() && runs[r].y < h.y1; ++r) {
            const Layer::Run& run = runs[r];
            ReadRun(*part, run, run.x0, run.x1 - run.x0,
                    scratch_.At(run.x0 - area.x0, run.y - h.y0));
        }
        DrawStrip(h, points, width, color, glow);
        for (int y = h.y0; y < h.y1; ++y)
            std::memcpy(scratch_.At(h.x0 - area.x0, y - h.y0), strip_.At(0, y - h.y0),
                        static_cast<size_t>(h.x1 - h.x0) * 4);
        if (!AppendRuns(grown, scratch_, area.x0, h.y0))  // the new edge has another colour
            return Make(std::move(key), nullptr, area, Polyline(points, width, color, glow));
    }
    copy_runs_above(std::numeric_limits<int>::max());
    FinishLayer(grown);
    // The form two edges back, unless a frame drew it: a player who takes back one edge finds
    // the shorter form; one who takes back more waits one frame for it to be made.
    if (points.size() >= 4) {
        Key older = part_key;
        older.words.resize(older.words.size() - 2);
        auto it = index_.find(older);
        if (it != index_.end() && it->second->used != frame_) Erase(it->second);
    }
    const Layer* kept = Keep(std::move(key), nullptr, std::move(grown));
    // The stroke grew by an edge: its shorter form is drawn no more while the player goes on,
    // so it goes back on probation, to be dropped unless a frame draws it again.
    auto shorter = index_.find(part_key);
    if (kept && shorter != index_.end() && !shorter->second->Fresh()) {
        Entry& entry = *shorter->second;
        entry.made = entry.used = frame_;
        fresh_bytes_ += entry.Bytes();
        if (!entry.probation) {
            entry.probation = true;
            probation_.push_back(shorter->second);
        }
        Trim();
    }
    return kept;
}

const Layer* RasterCache::DrawStroke(Painter& canvas, const std::vector<Vec2>& points, float width,
                                     Color color, float glow, Box area) {
    const std::vector<Vec2> drawn(points.begin(), points.end() - 1);
    size_t grown = 0;
    const Layer* part = PolylineLayer(canvas, drawn, width, color, glow, &grown);
    if (!part) return DrawStraight(canvas, area, Polyline(points, width, color, glow));
    return LaySplit(canvas, *part, points, 1 + grown, width, color, glow, area);
}

bool RasterCache::MakeAheadStroke(const Painter& canvas, std::vector<Vec2> points, float width,
                                  Color color, float glow) {
    // A free end resting on the last dot adds no pixel, as in DrawPolyline.
    if (points.size() >= 3 && points.back() == points[points.size() - 2]) points.pop_back();
    if (points.size() < 3 || !(width > 0) || color.a <= 0) return false;
    Box area{};
    Key key = PolylineKey(canvas, points, width, color, glow, &area);
    if (area.x1 <= area.x0 || index_.count(key)) return false;
    key = StripsKey(std::move(key));
    if (index_.count(key)) return false;
    const std::vector<Vec2> drawn(points.begin(), points.end() - 1);
    Box drawn_area{};
    if (!index_.count(PolylineKey(canvas, drawn, width, color, glow, &drawn_area))) return false;
    ++misses_;
    LastSegmentStrips(points, 1, width, glow, area);
    Layer strips;
    for (const Layer::Box& h : holes_) {
        DrawStrip(h, points, width, color, glow);
        AppendRuns(strips, strip_, h.x0, h.y0);
    }
    FinishLayer(strips);
    Keep(std::move(key), nullptr, std::move(strips));
    return true;
}

const Layer* RasterCache::LaySplit(Painter& canvas, const Layer& part,
                                   const std::vector<Vec2>& points, size_t segments, float width,
                                   Color color, float glow, Box area) {
    LastSegmentStrips(points, segments, width, glow, area);
    // Made ahead for the frame that adds this last segment.
    const Layer* strips = nullptr;
    if (segments == 1) {
        Box key_area{};
        strips =
            Find(StripsKey(PolylineKey(canvas, points, width, color, glow, &key_area)), nullptr);
    }
    Composite(canvas, part, &holes_);
    if (strips) {
        Composite(canvas, *strips);
    } else {
        for (const Layer::Box& h : holes_) {
            if (windowed_ && (h.x1 <= window_.x0 || h.x0 >= window_.x1 || h.y1 <= window_.y0 ||
                              h.y0 >= window_.y1))
                continue;
            DrawStrip(h, points, width, color, glow);
            Composite(canvas, PackLayer(strip_, h.x0, h.y0));
        }
    }
    split_.damage.assign(holes_.begin(), holes_.end());
    split_.damage.insert(split_.damage.end(), part.damage.begin(), part.damage.end());
    return &split_;
}

size_t RasterCache::FilledBytes(Box area, Rect rect, float corner, Color color) {
    if (!(color.a * 255 >= 1)) return 0;  // a faint fill may round to clear pixels
    if (area.x1 <= area.x0 || !std::isfinite(rect.x + rect.y + rect.w + rect.h + corner)) return 0;
    const float c = std::clamp(corner, 0.0f, std::min(rect.w, rect.h) * 0.5f);
    const int x0 = std::max(area.x0, Ceil(rect.x + c) + 1);
    const int x1 = std::min(area.x1, Floor(rect.x + rect.w - c) - 1);
    const int y0 = std::max(area.y0, Ceil(rect.y) + 1);
    const int y1 = std::min(area.y1, Floor(rect.y + rect.h) - 1);
    if (x1 <= x0 || y1 <= y0) return 0;
    return static_cast<size_t>(x1 - x0) * static_cast<size_t>(y1 - y0) * 4;
}

const Layer* RasterCache::DrawRoundRect(Painter& canvas, Rect rect, float corner, Color color,
                                        float outline_width, Color outline) {
    const bool fill = color.a > 0, stroke = outline_width > 0 && outline.a > 0;
    if (!(rect.w > 0) || !(rect.h > 0) || (!fill && !stroke)) return nullptr;
    Key key;
    key.words.reserve(20);
    key.words.push_back(static_cast<std::uint32_t>(What::RoundRect));
    Put(key.words, rect), Put(key.words, corner), Put(key.words, color);
    Put(key.words, outline_width), Put(key.words, outline);
    AddClip(key, canvas);
    const Box area = Area(canvas, rect.x - 1, rect.y - 1, rect.x + rect.w + 1, rect.y + rect.h + 1);
    return Lay(
        canvas, std::move(key), nullptr, area,
        [&](Painter& local) {
            local.FillRoundRect(rect, corner, color);
            if (outline_width > 0) local.StrokeRoundRect(rect, corner, outline_width, outline);
        },
        FilledBytes(area, rect, corner, color));
}

const Layer* RasterCache::DrawDisc(Painter& canvas, Vec2 center, float radius, float ring,
                                   Color color) {
    if (!(radius > 0) || color.a <= 0) return nullptr;
    Key key;
    key.words.reserve(12);
    key.words.push_back(static_cast<std::uint32_t>(What::Disc));
    Put(key.words, center.x), Put(key.words, center.y), Put(key.words, radius);
    Put(key.words, ring), Put(key.words, color);
    AddClip(key, canvas);
    const Box area = Area(canvas, center.x - radius - 1, center.y - radius - 1,
                          center.x + radius + 1, center.y + radius + 1);
    return Lay(canvas, std::move(key), nullptr, area, [&](Painter& local) {
        if (ring > 0)
            local.StrokeRing(center, radius, ring, color);
        else
            local.FillDisc(center, radius, color);
    });
}

}  // namespace art
