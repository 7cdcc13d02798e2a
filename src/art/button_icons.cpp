/*
 * Paints one button symbol in solid white on a square image of its own. MakeButtonIcon allocates
 * the image, wraps it in a Painter and hands an IconPen to Draw, whose switch lays out the shapes
 * in fractions of the icon's side. Speaker and Notes hold the parts that the on and off variants
 * have in common, so a pair can't drift apart. Overlapping shapes merge because the ink is opaque
 * and of one colour; the gear's hole is instead cut by editing alpha. A new IconKind needs a case
 * in both Draw and Name.
 */
#include "art/button_icons.h"

#include <cmath>

#include "art/sprite_kit.h"

namespace art {

namespace {

const Color kInk{1, 1, 1, 1};

// Each icon is drawn into the unit square with lines of one weight, so the set looks alike.
struct IconPen {
    // Held by reference, so a pen may be used only while the painter and its image are alive.
    Painter& c;
    kit::Unit u;
    // Stroke weight in pixels, already scaled: 0.085 of a 128-pixel icon is 10.88.
    float line;

    void Line(std::vector<Vec2> pts) const { c.DrawPolyline(pts, line, kInk); }
    // The points arrive in pixels, but round is a fraction of the icon's side and is scaled here;
    // a value in pixels would be scaled twice.
    void Shape(std::vector<Vec2> pts, float round = 0.02f) const {
        kit::FillRounded(c, pts, u(round), kInk);
    }
};

void Speaker(const IconPen& p) {
    const auto& u = p.u;
    // The box from x 0.14 to 0.29 flares into a cone that ends at 0.48, which leaves the right
    // half free for the waves or the cross added by the caller.
    p.Shape({u(0.14f, 0.39f), u(0.29f, 0.39f), u(0.48f, 0.22f), u(0.48f, 0.78f), u(0.29f, 0.61f),
             u(0.14f, 0.61f)},
            0.03f);
}

void Notes(const IconPen& p) {
    const auto& u = p.u;
    p.c.FillDisc(u(0.3f, 0.72f), u(0.1f), kInk);
    p.c.FillDisc(u(0.7f, 0.64f), u(0.1f), kInk);
    p.Line({u(0.38f, 0.72f), u(0.38f, 0.26f)});
    p.Line({u(0.78f, 0.64f), u(0.78f, 0.18f)});
    // The beam slants with the stems: their tops at y 0.26 and 0.18 fall inside its ends, 0.22 to
    // 0.34 and 0.14 to 0.26, so both join it without a gap.
    p.Shape({u(0.38f, 0.22f), u(0.78f, 0.14f), u(0.78f, 0.26f), u(0.38f, 0.34f)}, 0.02f);
}

void Slash(const IconPen& p) {
    p.Line({p.u(0.16f, 0.16f), p.u(0.84f, 0.84f)});
}

void Draw(IconKind kind, const IconPen& p) {
    const auto& u = p.u;
    Painter& c = p.c;
    // With no default, a kind that lacks a case leaves the image as it was created, and compilers
    // that check enum switches can warn about it.
    switch (kind) {
        case IconKind::Play:
            // Centred by mass, not by bounding box: the corners' x values 0.36, 0.78 and 0.36
            // average to 0.5.
            p.Shape({u(0.36f, 0.24f), u(0.78f, 0.5f), u(0.36f, 0.76f)}, 0.05f);
            break;
        case IconKind::Back:
            p.Line({u(0.48f, 0.24f), u(0.22f, 0.5f), u(0.48f, 0.76f)});
            p.Line({u(0.24f, 0.5f), u(0.8f, 0.5f)});
            break;
        case IconKind::Restart: {
            p.Line(kit::Arc(u(0.5f, 0.52f), u(0.28f), -60, 230, 40));
            // The arrowhead sits where the arc begins, so this angle, the centre and the radius
            // repeat those of the arc and must change with them. At -60 degrees the point is about
            // (0.64, 0.28).
            const float a = -60 * 3.14159265f / 180;
            const Vec2 end = u(0.5f, 0.52f) + Vec2{std::cos(a), std::sin(a)} * u(0.28f);
            p.Shape({end + Vec2{u(-0.15f), u(-0.06f)}, end + Vec2{u(0.06f), u(-0.12f)},
                     end + Vec2{u(0.04f), u(0.12f)}},
                    0.02f);
            break;
        }
        case IconKind::Hint:
            c.FillDisc(u(0.5f, 0.4f), u(0.24f), kInk);
            // The neck starts at y 0.52, well inside the disc that reaches down to 0.64, so bulb
            // and neck read as one shape.
            p.Shape({u(0.36f, 0.52f), u(0.64f, 0.52f), u(0.6f, 0.7f), u(0.4f, 0.7f)}, 0.01f);
            c.FillRoundRect(u.R(0.38f, 0.74f, 0.24f, 0.06f), u(0.03f), kInk);
            c.FillRoundRect(u.R(0.41f, 0.84f, 0.18f, 0.06f), u(0.03f), kInk);
            break;
        case IconKind::Key:
            c.StrokeRing(u(0.3f, 0.5f), u(0.19f), u(0.085f), kInk);
            // The shaft starts at 0.47, short of the ring's radius at 0.3 + 0.19 = 0.49, so the
            // two overlap.
            p.Line({u(0.47f, 0.5f), u(0.86f, 0.5f)});
            p.Line({u(0.84f, 0.5f), u(0.84f, 0.66f)});
            p.Line({u(0.7f, 0.5f), u(0.7f, 0.62f)});
            break;
        case IconKind::Settings: {
            std::vector<Vec2> gear;
            const int teeth = 8;
            // Four points make a tooth, two on the outer radius and two on the inner, 32 in all
            // and 11.25 degrees apart. The half-step shift centres the first tooth on angle 0,
            // with its outer corners at -5.625 and +5.625 degrees.
            for (int i = 0; i < teeth * 4; ++i) {
                const float a = (i - 0.5f) * 3.14159265f * 2 / (teeth * 4);
                const float r = (i % 4 == 0 || i % 4 == 1) ? u(0.42f) : u(0.31f);
                gear.push_back(u(0.5f, 0.5f) + Vec2{std::cos(a), std::sin(a)} * r);
            }
            kit::FillRounded(c, gear, u(0.015f), kInk);
            Image& img = c.image();
            // The hole is drawn as a mask on a second image of the same size, so that one byte
            // index addresses the same pixel in both.
            Image hole(img.width, img.height);
            FillDisc(hole, u(0.5f, 0.5f), u(0.14f), kInk);
            // Visits only the alpha bytes and scales each by what the mask leaves: under a mask
            // alpha of 255 it becomes 0, under 128 a full 255 becomes 127. The mask's soft edge
            // thus carries over. This has to follow the gear, since it changes only what is
            // already drawn.
            for (size_t i = 3; i < img.rgba.size(); i += 4)
                img.rgba[i] = static_cast<std::uint8_t>(img.rgba[i] * (255 - hole.rgba[i]) / 255);
            break;
        }
        case IconKind::Rules:
            c.StrokeRoundRect(u.R(0.2f, 0.12f, 0.6f, 0.76f), u(0.1f), p.line, kInk);
            p.Line({u(0.34f, 0.34f), u(0.66f, 0.34f)});
            p.Line({u(0.34f, 0.5f), u(0.66f, 0.5f)});
            p.Line({u(0.34f, 0.66f), u(0.54f, 0.66f)});
            break;
        case IconKind::Store:
            c.FillRoundRect(u.R(0.18f, 0.34f, 0.64f, 0.52f), u(0.08f), kInk);
            // The handle's ends, at y 0.36, lie just below the bag's top edge at 0.34, so they
            // meet the body.
            p.Line(kit::Arc(u(0.5f, 0.36f), u(0.16f), 180, 360, 20));
            break;
        case IconKind::Leaderboard:
            // The bars share a baseline: y plus height is 0.86 for all three. Keep that sum when
            // changing a height.
            c.FillRoundRect(u.R(0.14f, 0.48f, 0.22f, 0.38f), u(0.04f), kInk);
            c.FillRoundRect(u.R(0.39f, 0.22f, 0.22f, 0.64f), u(0.04f), kInk);
            c.FillRoundRect(u.R(0.64f, 0.36f, 0.22f, 0.5f), u(0.04f), kInk);
            break;
        case IconKind::Share:
            p.Line({u(0.7f, 0.26f), u(0.3f, 0.5f), u(0.7f, 0.74f)});
            c.FillDisc(u(0.7f, 0.26f), u(0.12f), kInk);
            c.FillDisc(u(0.3f, 0.5f), u(0.12f), kInk);
            c.FillDisc(u(0.7f, 0.74f), u(0.12f), kInk);
            break;
        case IconKind::Rate:
            p.Shape(kit::StarPoints(u(0.5f, 0.53f), u(0.4f), u(0.18f), 5), 0.03f);
            break;
        case IconKind::SoundOn:
            Speaker(p);
            p.Line(kit::Arc(u(0.5f, 0.5f), u(0.14f), -45, 45, 12));
            p.Line(kit::Arc(u(0.5f, 0.5f), u(0.3f), -48, 48, 20));
            break;
        case IconKind::SoundOff:
            Speaker(p);
            p.Line({u(0.62f, 0.38f), u(0.86f, 0.62f)});
            p.Line({u(0.86f, 0.38f), u(0.62f, 0.62f)});
            break;
        case IconKind::MusicOn:
            Notes(p);
            break;
        case IconKind::MusicOff:
            Notes(p);
            Slash(p);
            break;
        case IconKind::Ok:
            p.Line({u(0.22f, 0.52f), u(0.42f, 0.72f), u(0.8f, 0.3f)});
            break;
        case IconKind::Close:
            p.Line({u(0.26f, 0.26f), u(0.74f, 0.74f)});
            p.Line({u(0.74f, 0.26f), u(0.26f, 0.74f)});
            break;
        case IconKind::Video:
            c.StrokeRoundRect(u.R(0.12f, 0.22f, 0.76f, 0.56f), u(0.1f), p.line, kInk);
            p.Shape({u(0.43f, 0.37f), u(0.62f, 0.5f), u(0.43f, 0.63f)}, 0.02f);
            break;
        case IconKind::Community:
            c.FillDisc(u(0.36f, 0.36f), u(0.12f), kInk);
            p.Line(kit::Arc(u(0.36f, 0.8f), u(0.22f), 200, 340, 16));
            c.FillDisc(u(0.66f, 0.32f), u(0.1f), kInk);
            p.Line(kit::Arc(u(0.68f, 0.72f), u(0.18f), 215, 330, 14));
            break;
        case IconKind::Chat:
            c.StrokeRoundRect(u.R(0.14f, 0.18f, 0.72f, 0.5f), u(0.16f), p.line, kInk);
            // The tail's upper edge at y 0.64 lies above the bubble's bottom at 0.68, which ties
            // it to the outline.
            p.Shape({u(0.3f, 0.64f), u(0.46f, 0.64f), u(0.26f, 0.84f)}, 0.02f);
            c.FillDisc(u(0.34f, 0.43f), u(0.05f), kInk);
            c.FillDisc(u(0.5f, 0.43f), u(0.05f), kInk);
            c.FillDisc(u(0.66f, 0.43f), u(0.05f), kInk);
            break;
        case IconKind::Vibration:
            // A phone between two short buzz marks.
            c.StrokeRoundRect(u.R(0.36f, 0.18f, 0.28f, 0.64f), u(0.06f), p.line, kInk);
            p.Line({u(0.2f, 0.36f), u(0.2f, 0.64f)});
            p.Line({u(0.8f, 0.36f), u(0.8f, 0.64f)});
            break;
    }
}

const char* Name(IconKind kind) {
    switch (kind) {
        case IconKind::Play:
            return "icon_play";
        case IconKind::Back:
            return "icon_back";
        case IconKind::Restart:
            return "icon_restart";
        case IconKind::Hint:
            return "icon_hint";
        case IconKind::Key:
            return "icon_key";
        case IconKind::Settings:
            return "icon_settings";
        case IconKind::Rules:
            return "icon_rules";
        case IconKind::Store:
            return "icon_store";
        case IconKind::Leaderboard:
            return "icon_leaderboard";
        case IconKind::Share:
            return "icon_share";
        case IconKind::Rate:
            return "icon_rate";
        case IconKind::SoundOn:
            return "icon_sound_on";
        case IconKind::SoundOff:
            return "icon_sound_off";
        case IconKind::MusicOn:
            return "icon_music_on";
        case IconKind::MusicOff:
            return "icon_music_off";
        case IconKind::Ok:
            return "icon_ok";
        case IconKind::Close:
            return "icon_close";
        case IconKind::Video:
            return "icon_video";
        case IconKind::Community:
            return "icon_community";
        case IconKind::Chat:
            return "icon_chat";
        case IconKind::Vibration:
            return "icon_vibration";
    }
    // Reached only by a value outside the enumerators; it also gives such a call a valid string to
    // return.
    return "icon";
}

}  // namespace

engine::ImagePtr MakeButtonIcon(IconKind kind, int size) {
    auto img = std::make_shared<Image>(size, size, Name(kind));
    Painter c(*img);
    const kit::Unit u{static_cast<float>(size)};
    Draw(kind, IconPen{c, u, u(0.085f)});
    return img;
}

}  // namespace art
