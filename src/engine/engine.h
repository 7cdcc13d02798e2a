#pragma once

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/draw_list.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/platform.h"
#include "engine/prefs.h"
#include "engine/ref.h"
#include "engine/routine_scheduler.h"
#include "engine/template.h"
#include "engine/time.h"

namespace engine {

class ClientScreens;
class Collider;
class Renderable;
class RenderContext;
class System;
class TweenSystem;
class UiSystem;

// Completion flag of an asynchronous scene load, awaitable by a routine.
struct AsyncLoad {
    bool done = false;
};

class Engine {
  public:
    using SceneBuilder = std::function<void(Engine&)>;

    explicit Engine(Platform& platform);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine that is running the game, for static helpers that cannot be handed one.
    static Engine& Current();
    static bool HasCurrent();

    // Scenes: the first one registered is the one Boot() opens.
    void RegisterScene(const std::string& name, SceneBuilder build);
    void Boot();
    void LoadScene(const std::string& name);  // at the end of the frame
    std::shared_ptr<AsyncLoad> LoadSceneAsync(const std::string& name);
    const std::string& sceneName() const { return scene_name_; }
    bool HasScene(const std::string& name) const { return scenes_.count(name) > 0; }

    // Objects. A parent of nullptr makes a scene root.
    GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
    GameObject* Instantiate(const Template& tmpl, GameObject* parent = nullptr);
    void Destroy(GameObject* object, double delay = 0);  // end of frame, or after a game-time delay
    void DestroyNow(GameObject* object);
    void DontDestroyOnLoad(GameObject* object);
    // Search every root (depth first) for an object by name; inactive ones included.
    GameObject* Find(const std::string& name) const;
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
    // Every collider made, in creation order (empty handles once destroyed): a ray cast need
    // not walk the whole scene to find the few there are.
    const std::vector<Ref<Collider>>& colliders() const { return colliders_; }

    // One frame; false once the app has quit. The frame runs in this order:
    //  1. Events: input for the frame; pause, resume and quit reach every component
    //     (OnApplicationPause, OnApplicationQuit).
    //  2. Time: game time advances by the frame's delta (at most a third of a second), real time
    //     is read.
    //  3. Start: Start() of every component created before this frame and not yet started, in
    //     creation order.
    //  4. Update: the UI routes the pointer first (presses, drags, scrolls, clicks), then
    //     Update() of every enabled component on an active object, in creation order.
    //  5. Routines: routines and delayed calls whose wait is over resume, in the order they were
    //     started; delayed destructions that fall due are requested.
    //  6. Tweens advance and fire their callbacks.
    //  7. Render: the scene becomes a draw list that the backend presents (without what an
    //     opaque panel hides: DropCoveredCommands).
    //  8. End of frame: requested destructions (OnDisable, then OnDestroy, over each tree; then
    //     its routine frames; then the objects), then a requested scene replaces the scene, its
    //     objects built with Awake and OnEnable as each is made.
    // Instantiate runs Awake and OnEnable at once; Start follows in the next frame's phase 3.
    bool Tick();
    bool running() const { return running_; }
    // After a frame: how long nothing can change on its own, so a loop may wait that long for
    // input (Platform::WaitForEvents). 0 while anything moves: a tween, a routine waiting for the
    // next frame, a held pointer, a component still to start, or a frame that differed from the
    // one before it (an Update that animates). Otherwise the time to the next routine, delayed
    // call or delayed destruction, at most kLongestIdle so that an Update polling some state
    // still runs a few times a second. A frame that changed because a component's WakeBy fell
    // due (a breathing marker's next picture) is not followed at once, except that one such
    // frame a kLongestIdle still is: an Update that starts to animate meanwhile is found then.
    double IdleSeconds() const;
    static constexpr double kLongestIdle = 0.25;
    // For a component that changes on its own now and then (not through a routine or tween):
    // the loop wakes for a frame by this game time. Asked anew each frame.
    void WakeBy(double game_time) { wake_by_ = std::min(wake_by_, game_time); }

    const Time& time() const { return time_; }
    const InputState& input() const { return input_; }
    // True when the pointer is over UI that takes touches before the board.
    bool PointerOverBlockingUi() const;
    // The same for any screen point, such as one the finger passed between two frames.
    bool PointOverBlockingUi(Vec2 point) const;
    // True when a system other than `asker` takes touches at the point (a client's own screen
    // drawn over the game's UI).
    bool PointTakenByOtherSystem(const System& asker, Vec2 point);

    Prefs& prefs() { return *prefs_; }
    Log& log() { return *log_; }
    Platform& platform() { return platform_; }
    const DrawList& lastFrame() const { return last_frame_; }
    int NewVoiceId() { return ++next_voice_; }

    // The engine's systems, made with it and run in this order.
    UiSystem& ui() { return *ui_; }
    TweenSystem& tweens() { return *tweens_; }
    ClientScreens& clientScreens() { return *client_screens_; }

    // Routine plumbing, used by Component and the awaitables.
    void StartRoutine(Component& owner, Routine routine, std::string name, bool is_invoke);
    void StopRoutines(const Component& owner, const std::string* name, bool invokes);
    bool HasRoutine(const Component& owner, const std::string& name, bool invokes) const;

  private:
    friend class GameObject;
    friend class Component;

    struct DelayedDestroy {
        Ref<GameObject> object;
        double at;
    };

    void OnAttach(Component& component);
    void BeginBuild() { ++build_depth_; }
    void EndBuild();
    void Wake(Component& component);
    void ActivateTree(GameObject& object);    // object became active in the hierarchy
    void DeactivateTree(GameObject& object);  // object became inactive in the hierarchy
    // The phases of a frame, in order.
    bool DeliverEvents();  // false once the app quits
    void AdvanceTime();
    void StartComponents();
    void UpdateComponents();
    void ResumeRoutines();
    void AdvanceTweens();
    void Render();
    void EndFrame();

    void CollectDeadRoutines();
    void FlushDestroys();
    void Teardown(GameObject& object);  // hooks, then routine frames, then release the object
    void ReplaceScene(const std::string& name);
    void DropDeadComponents();
    std::vector<System*> Systems() const;
    template <class Fn>
    void ForEachComponent(Fn&& fn);

    Platform& platform_;
    std::unique_ptr<Prefs> prefs_;
    std::unique_ptr<Log> log_;
    std::map<std::string, SceneBuilder> scenes_;
    std::string first_scene_;
    std::string scene_name_;
    std::string pending_scene_;
    std::vector<std::shared_ptr<AsyncLoad>> pending_async_;
    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<Ref<Component>> components_;  // creation order
    std::vector<Ref<Component>> unstarted_;   // those not yet started, creation order
    std::vector<Ref<Collider>> colliders_;    // creation order
    // The components that draw, and those with an Update of their own (or not yet known to have
    // none), creation order: a frame need not look at every component twice.
    std::vector<Ref<Component>> renderables_;
    std::vector<Ref<Component>> updaters_;
    std::vector<Component*> pending_wake_;
    RoutineScheduler routines_{*this};
    std::vector<Ref<GameObject>> destroy_requests_;
    std::vector<std::unique_ptr<GameObject>> graveyard_;  // torn down during a routine
    std::vector<DelayedDestroy> delayed_destroys_;
    std::unique_ptr<UiSystem> ui_;
    std::unique_ptr<TweenSystem> tweens_;
    std::unique_ptr<ClientScreens> client_screens_;
    Time time_;
    InputState input_;
    DrawList last_frame_;
    double start_real_ = 0;
    double last_real_ = 0;
    long long next_order_ = 0;
    int build_depth_ = 0;
    int next_voice_ = 0;
    bool running_ = true;
    bool booted_ = false;
    double wake_by_ = 1e300;  // game time asked for by WakeBy this frame
    bool woken_ = false;      // the loop was free to wait, and the frame before's WakeBy fell due
    bool follow_ = true;      // the last frame is to be followed by another at once
    double followed_at_ = -1e300;  // real time of the last changed frame that was followed
};

// Writes a line to the debug log of the running engine (stderr and the log file).
void DebugLog(const std::string& line);

}  // namespace engine
