/*
 * Runs the game one frame at a time and owns the tree of objects. Tick delivers platform events,
 * advances the clock, starts and updates components, resumes routines, lets the systems follow,
 * draws, and only then carries out queued destructions and a scene change. Components join the
 * engine's lists in OnAttach and are woken at once or, during a build, when the outermost build
 * ends. The lists hold references that turn empty when Teardown ends a component, and
 * DropDeadComponents sweeps them out. Teardown leaves a tree's memory in graveyard_ while stopped
 * routines may still reach into it.
 */
#include "engine/engine.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <utility>

#include "engine/camera.h"
#include "engine/client_screens.h"
#include "engine/depth_order.h"
#include "engine/draw_list_cull.h"
#include "engine/frame_compare.h"
#include "engine/physics.h"
#include "engine/renderable.h"
#include "engine/tween.h"
#include "engine/ui/ui_system.h"

namespace engine {

namespace {
Engine* g_current = nullptr;
// Longest game-time step of one frame, so a stall does not fast-forward the game.
constexpr double kMaxGameDelta = 1.0 / 3.0;
// Slack for rounding, so a delayed destruction due right now does not slip to the next frame.
constexpr double kEpsilon = 1e-6;
}  // namespace

Engine::Engine(Platform& platform)
    : platform_(platform),
      ui_(std::make_unique<UiSystem>()),
      tweens_(std::make_unique<TweenSystem>()),
      client_screens_(std::make_unique<ClientScreens>()) {
    g_current = this;
    log_ = std::make_unique<Log>(platform_);
    prefs_ = std::make_unique<Prefs>(platform_);
    // Both clocks start from one reading, so the first frame's delta counts from construction.
    start_real_ = last_real_ = platform_.RealTime();
}

Engine::~Engine() {
    // Release everything while the engine is still whole; hooks do not run on shutdown. Routine
    // frames go first, while the components they belong to still exist.
    routines_.DestroyAll();
    graveyard_.clear();
    while (!roots_.empty()) {
        // The root leaves the list before it dies, so code run by its destructor finds no dying
        // object in roots_.
        std::unique_ptr<GameObject> root = std::move(roots_.back());
        roots_.pop_back();
        root.reset();
    }
    // The systems go after the objects, whose destructors may still call on them.
    client_screens_.reset();
    tweens_.reset();
    ui_.reset();
    // A newer engine may have taken the place of this one; its pointer is left alone.
    if (g_current == this) g_current = nullptr;
}

Engine& Engine::Current() {
    assert(g_current && "no engine is running");
    return *g_current;
}

bool Engine::HasCurrent() {
    return g_current != nullptr;
}

// Without a running engine the line is dropped silently.
void DebugLog(const std::string& line) {
    if (Engine::HasCurrent()) Engine::Current().log().Write(line);
}

// The first name registered is the scene that Boot opens. Registering a name again replaces its
// builder.
void Engine::RegisterScene(const std::string& name, SceneBuilder build) {
    if (scenes_.empty()) first_scene_ = name;
    scenes_[name] = std::move(build);
}

// Does nothing until a scene is registered, so Tick tries again each frame; after that it works
// once.
void Engine::Boot() {
    if (booted_ || first_scene_.empty()) return;
    booted_ = true;
    ReplaceScene(first_scene_);
}

// Only notes the name; EndFrame makes the switch, so the caller's scene lives to the end of the
// frame. Of several calls before that the last one wins, and an unknown name leaves an earlier
// request standing.
void Engine::LoadScene(const std::string& name) {
    if (!HasScene(name)) {
        log_->Write("no scene named \"" + name + "\"");
        return;
    }
    pending_scene_ = name;
}

std::shared_ptr<AsyncLoad> Engine::LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncLoad>();
    if (!HasScene(name)) {
        log_->Write("no scene named \"" + name + "\"");
        // Reported as done at once, so that a caller waiting on it does not wait forever.
        op->done = true;
        return op;
    }
    pending_scene_ = name;
    pending_async_.push_back(op);
    return op;
}

// The parent owns the new object, or roots_ does when parent is null; the returned pointer owns
// nothing.
GameObject* Engine::CreateObject(std::string name, GameObject* parent) {
    auto object = std::make_unique<GameObject>(*this, std::move(name));
    GameObject* raw = object.get();
    raw->parent_ = parent;
    (parent ? parent->children_ : roots_).push_back(std::move(object));
    return raw;
}

GameObject* Engine::Instantiate(const Template& tmpl, GameObject* parent) {
    if (!tmpl) {
        log_->Write("Instantiate called with an empty template");
        return nullptr;
    }
    // Hooks are held back until the whole tree stands, so an Awake can find siblings and children
    // built after its own component.
    BeginBuild();
    GameObject* root = tmpl(parent);
    EndBuild();
    return root;
}

// Enters a new component in the lists, in order of attachment. It goes into updaters_ whatever its
// kind; DropDeadComponents later takes out those whose updates_ is false.
void Engine::OnAttach(Component& component) {
    component.created_frame_ = time_.frameCount;
    component.order_ = next_order_++;
    // The cast is done once here, and Render uses the stored pointer each frame.
    component.renderable_ = static_cast<Renderable*>(component.CastTo(TypeKey<Renderable>()));
    components_.emplace_back(&component);
    unstarted_.emplace_back(&component);
    if (component.renderable_) renderables_.emplace_back(&component);
    updaters_.emplace_back(&component);
    if (auto* collider = static_cast<Collider*>(component.CastTo(TypeKey<Collider>())))
        colliders_.emplace_back(collider);
    if (build_depth_ > 0) {
        pending_wake_.push_back(&component);
    } else {
        Wake(component);
    }
}

// Builds nest, and only the outermost end wakes the queue.
void Engine::EndBuild() {
    if (--build_depth_ > 0) return;
    // Hooks may build more objects; those join the queue and wake in order.
    for (size_t i = 0; i < pending_wake_.size(); ++i) {
        // Copied out first, since Wake may grow or empty the vector. A hook that instantiates runs
        // this whole loop from inside; Wake skips what is already awake, and the inner clear then
        // ends the outer loop.
        Component* c = pending_wake_[i];
        Wake(*c);
    }
    pending_wake_.clear();
}

// Calls Awake once in a component's life, then OnEnable if it is enabled. Under an inactive object
// it does nothing; ActivateTree wakes the component later.
void Engine::Wake(Component& c) {
    if (c.destroyed_ || c.awoken_ || !c.object_->activeInHierarchy()) return;
    // Awake may destroy its own component, so c must not be read again before this is checked.
    const std::weak_ptr<void> alive = c.life_;
    // Set before the hook, so that an activation from within Awake does not call it a second time.
    c.awoken_ = true;
    c.Awake();
    if (alive.expired() || c.destroyed_) return;
    if (c.enabled_ && !c.enable_called_ && c.object_->activeInHierarchy()) {
        c.enable_called_ = true;
        c.OnEnable();
    }
}

// Wakes components that were never awake and re-enables the others. Activity is checked again for
// each one, because an earlier hook may have switched part of the tree off.
void Engine::ActivateTree(GameObject& object) {
    if (!object.activeInHierarchy()) return;
    std::vector<Component*> list;
    object.GetComponentsInChildren(list);
    for (Component* c : list) {
        if (c->destroyed_ || !c->object_->activeInHierarchy()) continue;
        if (!c->awoken_) {
            Wake(*c);
        } else if (c->enabled_ && !c->enable_called_) {
            c->enable_called_ = true;
            c->OnEnable();
        }
    }
}

// Call it once the object is already inactive: components whose object still counts as active are
// passed over. The enable_called_ flag pairs each OnDisable with an earlier OnEnable.
void Engine::DeactivateTree(GameObject& object) {
    std::vector<Component*> list;
    object.GetComponentsInChildren(list);
    for (Component* c : list) {
        if (c->enable_called_ && !c->object_->activeInHierarchy()) {
            c->enable_called_ = false;
            c->OnDisable();
        }
    }
}

// Without a positive delay the object lives until EndFrame, so it is still drawn in this frame. A
// delay counts game time, which stalls do not push forward beyond the frame cap.
void Engine::Destroy(GameObject* object, double delay) {
    if (!object) return;
    if (delay > 0) {
        delayed_destroys_.push_back({Ref<GameObject>(object), time_.time + delay});
        return;
    }
    destroy_requests_.emplace_back(object);
}

// Runs the destruction hooks before returning. The destroyed_ check makes a repeated call, or one
// from the object's own hooks, harmless.
void Engine::DestroyNow(GameObject* object) {
    if (!object || object->destroyed_) return;
    Teardown(*object);
}

void Engine::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    while (object->parent_) object = object->parent_;  // only roots can survive
    object->survives_ = true;
}

GameObject* Engine::Find(const std::string& name) const {
    for (auto& root : roots_) {
        if (root->name() == name) return root.get();
        if (auto* found = root->Find(name)) return found;
    }
    return nullptr;
}

// This order is also the order in which the systems run in BeforeUpdate and AfterRoutines.
std::vector<System*> Engine::Systems() const {
    return {ui_.get(), tweens_.get(), client_screens_.get()};
}

bool Engine::PointerOverBlockingUi() const {
    return PointOverBlockingUi(input_.position);
}

bool Engine::PointOverBlockingUi(Vec2 point) const {
    for (System* s : Systems())
        if (s->BlocksPointer(const_cast<Engine&>(*this), point.x, point.y)) return true;
    return false;
}

// Lets a system ask whether another one claims the point without being stopped by its own claim.
bool Engine::PointTakenByOtherSystem(const System& asker, Vec2 point) {
    for (System* s : Systems())
        if (s != &asker && s->BlocksPointer(*this, point.x, point.y)) return true;
    return false;
}

void Engine::Teardown(GameObject& object) {
    // Hidden hooks first, then destroyed hooks, over the tree in order (object, then children).
    std::vector<Component*> list;
    object.GetComponentsInChildren(list);
    std::vector<std::weak_ptr<void>> lives;
    // Taken before any hook runs: a hook may tear down a part of this same tree, after which the
    // raw pointers in list must not be followed.
    for (Component* c : list) lives.push_back(c->life_);
    std::vector<GameObject*> objects;
    // The whole tree is marked before the first hook, so a DestroyNow on any object in it returns
    // at once.
    std::function<void(GameObject&)> mark = [&](GameObject& o) {
        o.destroyed_ = true;
        objects.push_back(&o);
        for (auto& child : o.children_) mark(*child);
    };
    mark(object);
    for (size_t i = 0; i < list.size(); ++i) {
        if (lives[i].expired()) continue;
        Component* c = list[i];
        c->destroyed_ = true;
        if (c->enable_called_) {
            c->enable_called_ = false;
            c->OnDisable();
        }
    }
    for (size_t i = 0; i < list.size(); ++i) {
        if (lives[i].expired()) continue;
        // A component that never woke gets no OnDestroy either.
        if (list[i]->awoken_) list[i]->OnDestroy();
    }
    for (size_t i = 0; i < list.size(); ++i) {
        if (lives[i].expired()) continue;
        // Ordinary routines and invokes are stopped by separate calls, both whatever their name.
        routines_.Stop(*list[i], nullptr, false);
        routines_.Stop(*list[i], nullptr, true);
        // Expires the weak pointers to this component, so an outer Teardown or Wake still at work
        // on it leaves it alone.
        list[i]->life_.reset();
    }
    for (GameObject* o : objects) o->life_.reset();

    std::vector<std::unique_ptr<GameObject>>& from =
        object.parent_ ? object.parent_->children_ : roots_;
    auto it = std::find_if(from.begin(), from.end(), [&](auto& o) { return o.get() == &object; });
    if (it == from.end()) return;
    // From here owned alone holds the tree: it dies when this method returns, or waits in
    // graveyard_ if a stopped routine could not be destroyed yet.
    std::unique_ptr<GameObject> owned = std::move(*it);
    from.erase(it);
    // The frames go before the tree: their locals may still reach their owners as they die. A
    // routine of this tree may be the one running now; then the tree waits for the resume.
    if (routines_.DestroyStopped()) return;
    graveyard_.push_back(std::move(owned));
}

// For a destroyed owner the routine is dropped without running.
void Engine::StartRoutine(Component& owner, Routine routine, std::string name, bool is_invoke) {
    if (owner.destroyed_) return;
    routines_.Start(owner, std::move(routine), std::move(name), is_invoke);
}

void Engine::StopRoutines(const Component& owner, const std::string* name, bool invokes) {
    routines_.Stop(owner, name, invokes);
}

bool Engine::HasRoutine(const Component& owner, const std::string& name, bool invokes) const {
    return routines_.Has(owner, name, invokes);
}

// Frees the waiting trees only once no stopped routine frame is left that could reach into them.
void Engine::CollectDeadRoutines() {
    if (routines_.DestroyStopped()) graveyard_.clear();
}

void Engine::FlushDestroys() {
    // Destruction hooks may request more destructions; keep going until none are left.
    while (!destroy_requests_.empty()) {
        std::vector<Ref<GameObject>> batch;
        // The swap gives hooks a fresh list to add to while this one is walked. An object
        // requested twice is torn down once, as the second entry finds it gone or marked.
        batch.swap(destroy_requests_);
        for (auto& ref : batch)
            if (GameObject* o = ref.get(); o && !o->destroyed_) Teardown(*o);
    }
    CollectDeadRoutines();
}

// Builds the named scene in place of all roots but those marked by DontDestroyOnLoad.
void Engine::ReplaceScene(const std::string& name) {
    auto it = scenes_.find(name);
    if (it == scenes_.end()) return;
    // Gathered first, because Teardown erases from roots_.
    std::vector<GameObject*> doomed;
    for (auto& root : roots_)
        if (!root->survives_) doomed.push_back(root.get());
    for (GameObject* o : doomed) Teardown(*o);
    CollectDeadRoutines();
    DropDeadComponents();
    scene_name_ = name;
    // The builder runs as one build, so hooks see the complete scene.
    BeginBuild();
    it->second(*this);
    EndBuild();
}

void Engine::DropDeadComponents() {
    const auto dead = [](const Ref<Component>& c) { return !c; };
    components_.erase(std::remove_if(components_.begin(), components_.end(), dead),
                      components_.end());
    unstarted_.erase(std::remove_if(unstarted_.begin(), unstarted_.end(), dead), unstarted_.end());
    renderables_.erase(std::remove_if(renderables_.begin(), renderables_.end(), dead),
                       renderables_.end());
    // A component whose updates_ is false leaves this list for good, since only OnAttach adds to
    // it.
    updaters_.erase(std::remove_if(updaters_.begin(), updaters_.end(),
                                   [](const Ref<Component>& c) { return !c || !c->updates_; }),
                    updaters_.end());
    colliders_.erase(std::remove_if(colliders_.begin(), colliders_.end(),
                                    [](const Ref<Collider>& c) { return !c; }),
                     colliders_.end());
}

// Returns false once the game should stop. A quit ends the frame right after its events, with
// nothing updated or drawn.
bool Engine::Tick() {
    if (!running_) return false;
    if (!booted_) Boot();
    if (!DeliverEvents()) return false;
    AdvanceTime();
    StartComponents();
    UpdateComponents();
    ResumeRoutines();
    AdvanceTweens();
    Render();
    EndFrame();
    return running_;
}

bool Engine::DeliverEvents() {
    PlatformEvents events;
    platform_.Poll(events);
    input_ = events.input;
    if (events.paused || events.resumed || events.quit) {
        // A copy, because a hook may attach components and so reallocate components_.
        std::vector<Ref<Component>> all = components_;
        for (auto& ref : all) {
            Component* c = ref.get();
            if (!c || !c->awoken_ || c->destroyed_) continue;
            if (events.paused) c->OnApplicationPause(true);
            if (events.resumed) {
                // Looked up again, as the hook before may have destroyed the component.
                if (Component* again = ref.get()) again->OnApplicationPause(false);
            }
            if (events.quit) {
                if (Component* again = ref.get()) again->OnApplicationQuit();
            }
        }
    }
    if (events.quit) running_ = false;
    return running_;
}

// After a stall of 2 s realDeltaTime is 2, but deltaTime and the game clock move by only 1/3.
void Engine::AdvanceTime() {
    const double real = platform_.RealTime();
    time_.realDeltaTime = std::max(0.0, real - last_real_);
    last_real_ = real;
    time_.realtime = real - start_real_;
    time_.deltaTime = std::min(time_.realDeltaTime, kMaxGameDelta);
    time_.time += time_.deltaTime;
    ++time_.frameCount;
    // A wake only explains a change when the loop was free to wait for it.
    woken_ = !follow_ && time_.time >= wake_by_;
    // Far beyond any game time, meaning that no wake is asked for; a request holds for one frame
    // and must be made anew.
    wake_by_ = 1e300;
}

void Engine::StartComponents() {
    // Only the components still to start are looked at; those made by a Start join after them.
    std::vector<Ref<Component>> waiting;
    waiting.swap(unstarted_);
    std::vector<Ref<Component>> later;
    for (auto& ref : waiting) {
        Component* c = ref.get();
        if (!c || c->started_ || c->destroyed_) continue;
        if (!c->awoken_ || c->created_frame_ >= time_.frameCount || !c->enabled_ ||
            !c->object_->activeInHierarchy()) {
            // Not ready yet, so it is kept and tried next frame. One created during frame 7 fails
            // 7 >= 7 in that frame and starts in frame 8; the boot scene is built in frame 0 and
            // starts in the same Tick, after the count reaches 1.
            later.push_back(std::move(ref));
            continue;
        }
        c->started_ = true;
        c->Start();
    }
    // Whatever the Start hooks attached is queued behind those still waiting.
    for (auto& ref : unstarted_) later.push_back(std::move(ref));
    unstarted_ = std::move(later);
}

void Engine::UpdateComponents() {
    for (System* s : Systems()) s->BeforeUpdate(*this);
    // By index up to the frame's count: components made meanwhile start next frame, and the
    // list only shrinks at the end of a frame.
    const size_t count = updaters_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = updaters_[i].get();
        if (!c || !c->updates_ || !c->started_ || c->destroyed_ || !c->enabled_) continue;
        if (!c->object_->activeInHierarchy()) continue;
        c->Update();
    }
}

// Resumes routines, then moves delayed destructions that are due into the queue that EndFrame
// empties. A delay of 0.5 asked for at time 2 is carried out in the first frame to reach 2.5.
void Engine::ResumeRoutines() {
    routines_.ResumeReady(time_);
    CollectDeadRoutines();
    for (auto it = delayed_destroys_.begin(); it != delayed_destroys_.end();) {
        if (!it->object) {
            it = delayed_destroys_.erase(it);
        } else if (time_.time + kEpsilon >= it->at) {
            destroy_requests_.push_back(it->object);
            it = delayed_destroys_.erase(it);
        } else {
            ++it;
        }
    }
}

double Engine::IdleSeconds() const {
    if (!running_) return 0;
    if (follow_ || input_.held || input_.pressed || !pending_scene_.empty() ||
        !destroy_requests_.empty())
        return 0;
    for (System* s : Systems())
        if (s->NeedsFrames()) return 0;
    // A component ready for its Start needs a frame; a disabled or inactive one does not keep the
    // loop awake.
    for (const auto& ref : unstarted_) {
        const Component* c = ref.get();
        if (c && !c->started_ && c->awoken_ && !c->destroyed_ && c->enabled_ &&
            c->object_->activeInHierarchy())
            return 0;
    }
    double due = std::min(kLongestIdle, routines_.SecondsUntilDue(time_));
    due = std::min(due, std::max(0.0, wake_by_ - time_.time));
    for (const DelayedDestroy& d : delayed_destroys_)
        if (d.object) due = std::min(due, std::max(0.0, d.at - time_.time));
    return due;
}

void Engine::AdvanceTweens() {
    for (System* s : Systems()) s->AfterRoutines(*this);
}

void Engine::EndFrame() {
    // Destructions come before the scene change, so their hooks still run in the old scene and may
    // themselves ask for another.
    FlushDestroys();
    if (!pending_scene_.empty()) {
        const std::string next = std::move(pending_scene_);
        // Cleared before the new scene is built, so a load requested by its builder or hooks is
        // kept for the next frame's end.
        pending_scene_.clear();
        std::vector<std::shared_ptr<AsyncLoad>> loads;
        loads.swap(pending_async_);
        ReplaceScene(next);
        // Set only after the new scene is built and its hooks have run.
        for (auto& op : loads) op->done = true;
    }
    DropDeadComponents();
}

// Collects draw commands from the active renderables, orders and culls them, shows the frame, and
// decides whether another must follow at once. Without a camera the frame keeps the default clear
// colour and has no background.
void Engine::Render() {
    const Vec2 screen = platform_.ScreenSize();
    const Camera* camera = Camera::Main(*this);
    RenderContext context(*this, camera, screen);
    context.items().reserve(last_frame_.commands.size() + 8);
    for (auto& ref : renderables_) {
        Component* c = ref.get();
        // The walk up the hierarchy last.
        if (!c || c->destroyed_ || !c->enabled_ || !c->awoken_) continue;
        if (!c->object_->activeInHierarchy()) continue;
        c->renderable_->Render(context);
    }
    auto& items = context.items();
    // Far to near, ties in emission order; the commands are moved once, not at each step.
    std::vector<float> depths(items.size());
    for (size_t i = 0; i < items.size(); ++i) depths[i] = items[i].depth;
    const std::vector<std::uint32_t> order = FarToNear(depths);
    DrawList frame;
    frame.width = static_cast<int>(screen.x);
    frame.height = static_cast<int>(screen.y);
    if (camera) {
        frame.clear = camera->background;
        frame.background = camera->backgroundImage;
    }
    frame.commands.reserve(items.size());
    for (const std::uint32_t i : order) frame.commands.push_back(std::move(items[i].command));
    // Culled before the comparison below, so a change hidden under an opaque panel does not count
    // as a new frame.
    DropCoveredCommands(frame.commands);
    frame.ahead = std::move(context.ahead());
    // The frame before is compared and let go once this one is shown: a press waits for neither.
    DrawList before = std::exchange(last_frame_, std::move(frame));
    platform_.Present(last_frame_);
    // A change its component's own wake explains may wait, but not past the next check.
    follow_ = !SameFrame(last_frame_, before) &&
              !(woken_ && time_.realtime - followed_at_ < kLongestIdle);
    // Notes when a changed frame last asked for another. Changes in woken frames are let pass
    // until kLongestIdle has gone by since then; the next one is followed again.
    if (follow_) followed_at_ = time_.realtime;
}

}  // namespace engine
