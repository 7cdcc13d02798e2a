#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "render/raster.h"
#include "render/raster_layer.h"

namespace art {

// Keeps what sprites, text runs, polylines, round rects and discs drew, as layers, so a frame
// that draws them again in the same place only lays the kept pixels on. Each draw matches the
// Painter call of the same name to within rounding (a channel may differ by a step or two where
// a blend was split in two). A draw is found again only when every input is bit for bit the
// same, including the clip and, for sprites, the very image object: a new ImagePtr is a new
// sprite. The least recently used layers go first once the kept bytes pass `max_bytes`.
//
// Called once a frame, EndFrame keeps layers that were used once out: a layer made and not
// drawn again within kProbationFrames is dropped (a sprite that follows a finger), while one
// that comes back within them (a breathing marker's few pictures) stays. Layers not yet drawn
// twice also have a bound of their own (a quarter of the whole, or less: LimitFresh): past it
// the oldest of them made before this frame go first, so an animation that draws everything
// anew each frame cannot fill the cache, while a still frame's layers always live to be found
// again. And
// a polyline that differs from one of the frame before only in its last point (the stroke while
// the player drags its free end) is drawn as the kept layer of every point but the last, with
// the pixels near the last segment drawn anew: the same pixels as drawing it whole.
//
// A sprite whose layers are made again and again at one place (a breathing marker) and that
// then makes them at another has left the first, and so has one made at a new place frame after
// frame (what follows the finger): kLeftFrames after that, its layers at the old place not drawn
// since are dropped, so a marker that follows the stroke keeps one dot's set.
//
// An upright sprite placed on a fine grid (a board's dots) draws the same pixels wherever it is
// moved by whole pixels, so it is kept once for all such places and laid moved.
class RasterCache {
  public:
    static constexpr size_t kDefaultBytes = size_t{48} << 20;
    static constexpr std::int64_t kProbationFrames = 90;
    static constexpr std::int64_t kLeftFrames = 8;
    explicit RasterCache(size_t max_bytes = kDefaultBytes);

    // Each returns the layer it laid on the canvas (valid until the next call), or null when
    // nothing could be drawn.
    const Layer* BlitScaled(Painter& canvas, const engine::ImagePtr& src, Rect dst, Color tint,
                            float rotation_deg = 0);
    // Makes the layer BlitScaled would lay, without laying it, unless it is kept already; true
    // when it was made. What a coming frame may draw, made while a frame stands.
    bool MakeAhead(const Painter& canvas, const engine::ImagePtr& src, Rect dst, Color tint,
                   float rotation_deg = 0);
    // Makes the pixels near the last segment of a polyline that is its kept layer plus one
    // point (a stroke as a press on a dot would grow it), so that press lays the kept layer and
    // these; true when made.
    bool MakeAheadStroke(const Painter& canvas, std::vector<Vec2> points, float width, Color color,
                         float glow);
    const Layer* DrawText(Painter& canvas, const std::string& utf8, Rect rect, float px,
                          Color color, engine::TextAlign align, bool bold, bool wrap);
    const Layer* DrawPolyline(Painter& canvas, const std::vector<Vec2>& points, float width,
                              Color color, float glow);
    // FillRoundRect, then StrokeRoundRect when outline_width > 0.
    const Layer* DrawRoundRect(Painter& canvas, Rect rect, float corner, Color color,
                               float outline_width, Color outline);
    // FillDisc, or StrokeRing when ring > 0.
    const Layer* DrawDisc(Painter& canvas, Vec2 center, float radius, float ring, Color color);

    // Ends a frame: see above. Without calls every layer stays until the budget pushes it out.
    void EndFrame();
    // Makes the layers of strokes that grew by an edge in the frame before, which that frame
    // laid as the kept shorter stroke and the new edge's pixels: called once the frame is shown.
    void GrowPending();
    // While set, layers are laid only inside the box (the part of a frame being redrawn); the
    // layers themselves, and what is found again, stay as without it.
    void SetWindow(const Layer::Box* window);
    // While set, a layer not kept yet that lies mostly outside the window is drawn straight
    // inside it and not made: the pixels under a press then do not wait for all of a
    // neighbour of which they show a sliver.
    void SetSparing(bool sparing) { sparing_ = sparing; }
    // While unset, a layer not kept already is drawn straight and not made: what an animation
    // moves is drawn otherwise next frame, so a layer of it would only wait to be dropped.
    void SetKeeping(bool keeping) { keeping_ = keeping; }
    // The channel order of the canvases drawn on from now on; layers are kept in RGBA either way.
    void SetCanvasOrder(engine::PixelOrder order);
    // Bounds the bytes of layers not yet drawn twice (as well as the quarter of the whole).
    void LimitFresh(size_t bytes);

    size_t bytes() const { return bytes_; }
    // Of those, the bytes of layers not yet drawn again in a later frame.
    size_t fresh_bytes() const { return fresh_bytes_; }
    size_t size() const { return lru_.size(); }
    std::uint64_t hits() const { return hits_; }
    std::uint64_t misses() const { return misses_; }
    void Clear();

  private:
    struct Key {
        std::vector<std::uint32_t> words;
        std::string text;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    struct Entry {
        Key key;
        std::weak_ptr<const Image> source;  // sprites only: the image the layer was made from
        Layer layer;
        std::int64_t made = 0, used = 0;  // frames
        bool probation = false;           // in probation_, made within kProbationFrames
        std::int64_t left = 0;            // sprites: the frame their place was left, or 0
        float x = 0, y = 0;               // sprites: the centre of their box where last laid
        size_t Bytes() const;  // what this entry holds, its key counted twice (list and index)
        bool Fresh() const { return used == made; }
    };
    using Lru = std::list<Entry>;
    struct Box {
        int x0, y0, x1, y1;
    };
    // Whole pixels from where a layer was drawn to where it is laid.
    struct Shift {
        int x, y;
    };
    // A draw onto a painter, handed down as one type: one copy of the code that makes and lays
    // layers, whatever the caller draws (the browser build pays for every copy).
    class DrawFn {
      public:
        template <typename F>
        DrawFn(const F& f)  // NOLINT(google-explicit-constructor): lambdas convert on purpose
            : object_(&f),
              call_([](const void* o, Painter& p) { (*static_cast<const F*>(o))(p); }) {}
        void operator()(Painter& p) const { call_(object_, p); }

      private:
        const void* object_;
        void (*call_)(const void*, Painter&);
    };

    // The frame pixels a draw may touch: its own box with a margin, inside the canvas's clip.
    static Box Area(const Painter& canvas, float x0, float y0, float x1, float y1);
    static void AddClip(Key& key, const Painter& canvas);
    // The sprite's key, and the place `*dst` and pixels `*area` its layer is drawn at, `*shift`
    // from where it is laid (moved to a place near the origin when its pixels allow).
    static Key SpriteKey(const Painter& canvas, const engine::ImagePtr& src, Rect* dst, Color tint,
                         float rotation_deg, Box* area, Shift* shift);
    // The kept layer for `key`, moved to the front, or null.
    const Layer* Find(const Key& key, const engine::ImagePtr* source);
    // Draws through `draw` onto transparent pixels covering `area` and packs them into `out`,
    // in bands of rows when the area is large; false once the layer passes `most` bytes.
    bool Pack(Box area, size_t most, DrawFn draw, Layer& out);
    // Draws through `draw` and keeps the layer; null when it is too large to keep.
    const Layer* Make(Key key, const engine::ImagePtr* source, Box area, DrawFn draw);
    // A draw too large to keep, laid on the canvas band by band; its damage in uncached_.
    const Layer* DrawStraight(Painter& canvas, Box area, DrawFn draw, Shift shift = {0, 0});
    // Keeps a made layer; null when it is too large to keep.
    const Layer* Keep(Key key, const engine::ImagePtr* source, Layer layer);
    // Finds or makes the layer, then lays it on the canvas. `least`: bytes the layer is sure to
    // hold; past the largest share it is drawn straight without first being packed in vain.
    // `shift`: where it is laid, from where it is drawn. The entry laid, if kept, in laid_.
    const Layer* Lay(Painter& canvas, Key key, const engine::ImagePtr* source, Box area,
                     DrawFn draw, size_t least = 0, Shift shift = {0, 0});
    // The layer as the caller sees it laid: its damage moved by `shift`.
    const Layer* Moved(const Layer& layer, Shift shift);
    // Bytes a round rect's fill is sure to pack into inside `area`: every pixel of the band
    // between its corners, a pixel in from each edge, is wholly covered and so visible. A
    // full-window dim is thus known too large to keep before any of it is packed.
    static size_t FilledBytes(Box area, Rect rect, float corner, Color color);
    void Trim();
    void Erase(Lru::iterator entry);
    // Where a sprite's layers are made by frames that draw it (not made ahead): see above.
    struct Place {
        std::uintptr_t image = 0;
        float x = 0, y = 0;  // the centre of the sprite's box
        bool Near(const Place& o) const;
    };
    static Place PlaceOf(const Entry& sprite);
    void SpriteMade(const Place& at);
    // Drops the layers at places left kLeftFrames ago that no frame has drawn since, and those
    // of pictures no one holds any more.
    void DropLeft();
    // A few images' last places are enough: one marker breathes at a time.
    static constexpr size_t kMadePlaces = 8;
    void Composite(Painter& canvas, const Layer& layer,
                   const std::vector<Layer::Box>* holes = nullptr, Shift shift = {0, 0});
    // The polyline's key and the frame pixels it may touch.
    static Key PolylineKey(const Painter& canvas, const std::vector<Vec2>& points, float width,
                           Color color, float glow, Box* area);
    // The key of the pixels near the last segment of the polyline of this key, made ahead.
    static Key StripsKey(Key polyline);
    // Hash of the key without its last `points`: what a stroke keeps while its free end moves.
    static size_t PrefixHash(const Key& key, size_t points = 1);
    // Whether a polyline of the frame before had this prefix hash.
    bool DrawnBefore(size_t prefix) const;
    // The kept layer of the polyline: found, grown from the kept layer of every point but the
    // last, or made. With `later`, a growth is left to GrowPending instead: the kept shorter
    // layer is returned and *later set to 1, the segments it lacks.
    const Layer* PolylineLayer(const Painter& canvas, const std::vector<Vec2>& points, float width,
                               Color color, float glow, size_t* later = nullptr);
    // The layer of `points`, made from the kept layer of all but its last point.
    const Layer* Grow(Key key, const Key& part_key, const Layer& part, Box area,
                      const std::vector<Vec2>& points, float width, Color color, float glow);
    // The boxes near the last `segments` segments (into holes_), and the polyline drawn alone
    // over one.
    void LastSegmentStrips(const std::vector<Vec2>& points, size_t segments, float width,
                           float glow, Box area);
    void DrawStrip(const Layer::Box& box, const std::vector<Vec2>& points, float width, Color color,
                   float glow);
    // The kept layer of every point but the last, and the pixels near the last segment drawn
    // on their own.
    const Layer* DrawStroke(Painter& canvas, const std::vector<Vec2>& points, float width,
                            Color color, float glow, Box area);
    // `part`, the kept layer of the polyline without its last `segments` segments, laid with the
    // pixels near those segments drawn anew: the pixels of the whole polyline.
    const Layer* LaySplit(Painter& canvas, const Layer& part, const std::vector<Vec2>& points,
                          size_t segments, float width, Color color, float glow, Box area);

    size_t max_bytes_;
    size_t bytes_ = 0;
    size_t fresh_bytes_ = 0;
    size_t fresh_most_ = static_cast<size_t>(-1);
    std::uint64_t hits_ = 0, misses_ = 0;
    Lru lru_;
    // The entries of the last kProbationFrames frames, oldest first from probation_head_: all
    // that EndFrame looks at.
    std::vector<Lru::iterator> probation_;
    size_t probation_head_ = 0;
    std::unordered_map<Key, Lru::iterator, KeyHash> index_;
    Image scratch_;   // one layer's pixels, or one band of them
    Layer uncached_;  // the damage of the last draw too large to keep
    std::int64_t frame_ = 1;
    // Prefix hashes of the polylines drawn this frame and in the one before.
    std::vector<size_t> prefixes_, last_prefixes_;
    Image strip_;
    std::vector<Layer::Box> holes_;
    Layer split_;  // damage of a stroke drawn in two parts
    Layer moved_;  // damage of a layer laid away from where it was drawn
    Entry* laid_ = nullptr;
    struct Growth {
        Key key, part_key;
        std::vector<Vec2> points;
        float width;
        Color color;
        float glow;
        Box area;
    };
    std::vector<Growth> pending_;  // for GrowPending
    struct Made {
        Place at;
        bool again = false;  // a second layer was made there
        std::int64_t frame = 0;
        int moves = 0;  // frames in a row that made it at a new place
    };
    Made made_[kMadePlaces];  // the last place each of a few images was made at
    size_t made_next_ = 0;    // the one a new image takes
    bool windowed_ = false;
    bool sparing_ = false;
    bool keeping_ = true;
    Layer::Box window_;
    engine::PixelOrder order_ = engine::PixelOrder::Rgba;
};

}  // namespace art
