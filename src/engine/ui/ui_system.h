#pragma once

#include <vector>

#include "engine/math.h"
#include "engine/ref.h"
#include "engine/system.h"
#include "engine/ui/text.h"

namespace engine {

class Button;
class Canvas;
class GameObject;
class Graphic;
class ScrollRect;
class Scrollbar;

// Routes pointer 0 to the topmost raycast target under it (nearest canvas first, then within a
// canvas what is drawn last) and tells the world when a point is taken by the UI.
class UiSystem : public System {
  public:
    static constexpr float kDragThreshold = 12;  // reference units before a press becomes a drag

    void BeforeUpdate(Engine& engine) override;
    bool BlocksPointer(Engine& engine, float x, float y) override;

    // The object whose raycast target is topmost at the point, or nullptr.
    GameObject* RaycastTop(Engine& engine, Vec2 screen);

    TextMeasurer measurer;

    // Canvases report when they draw, so touches find them in the same order.
    void NoteRendered(const Canvas& canvas);
    // Canvases join as they wake, so a touch need not search the whole scene for them.
    void AddCanvas(Canvas& canvas);

  private:
    std::vector<Canvas*> CanvasesNearFirst();
    void Press(Engine& engine, Vec2 at);
    void Hold(Engine& engine, Vec2 at);
    void Release(Engine& engine, Vec2 at);
    void Cancel();

    Ref<Button> pressed_;
    Ref<ScrollRect> scroll_;
    Ref<Scrollbar> scrollbar_;
    Vec2 press_at_;
    bool dragging_ = false;
    bool tracking_ = false;
    struct Drawn {
        Ref<Canvas> canvas;
        long long serial;
    };
    std::vector<Drawn> drawn_;
    std::vector<Ref<Canvas>> canvases_;  // in the order they woke
    long long serial_ = 0;
};

}  // namespace engine
