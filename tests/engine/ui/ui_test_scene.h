#pragma once
// A hand-built UI scene for the pointer tests: one 1080 × 1920 canvas on a 540 × 960 screen
// (one screen pixel = two canvas units), with Input and EventSystem services, and probe
// components that log the pointer calls they receive.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace uitest {

using engine::SceneObject;
using engine::Vec2;
using engine::input::InputEvent;
using engine::ui::PointerEventData;

using Log = std::vector<std::string>;

/// Writes "object:event" into a log and keeps the last event it saw; `hook` runs after each
/// call, so a test can destroy or hide things from inside a handler.
class Recorder : public engine::Component {
 public:
  explicit Recorder(Log* log) : log_(log) {}
  PointerEventData last;
  std::function<void(const std::string& event)> hook;

 protected:
  void Note(const char* event, const PointerEventData& data) {
    last = data;
    log_->push_back(Owner().name + ":" + event);
    if (hook) hook(event);
  }

 private:
  Log* log_;
};

class PressProbe : public Recorder,
                   public engine::ui::PointerDownHandler,
                   public engine::ui::PointerUpHandler,
                   public engine::ui::PointerClickHandler {
 public:
  using Recorder::Recorder;
  void OnPointerDown(PointerEventData& e) override { Note("down", e); }
  void OnPointerUp(PointerEventData& e) override { Note("up", e); }
  void OnPointerClick(PointerEventData& e) override { Note("click", e); }
};

class DragProbe : public Recorder,
                  public engine::ui::BeginDragHandler,
                  public engine::ui::DragHandler,
                  public engine::ui::EndDragHandler {
 public:
  using Recorder::Recorder;
  void OnBeginDrag(PointerEventData& e) override { Note("begin", e); }
  void OnDrag(PointerEventData& e) override { Note("drag", e); }
  void OnEndDrag(PointerEventData& e) override { Note("end", e); }
};

class HoverProbe : public Recorder, public engine::ui::PointerEnterHandler, public engine::ui::PointerExitHandler {
 public:
  using Recorder::Recorder;
  void OnPointerEnter(PointerEventData& e) override { Note("enter", e); }
  void OnPointerExit(PointerEventData& e) override { Note("exit", e); }
};

/// The scene and its helpers; tests with a table of cases build one per case.
class UiWorld {
 public:
  static constexpr int kScreenWidth = 540;
  static constexpr int kScreenHeight = 960;

  UiWorld()
      : input(scene.AddService(std::make_unique<engine::input::Input>())),
        events(scene.AddService(std::make_unique<engine::ui::EventSystem>(scene))),
        canvas(scene.CreateObject<engine::ui::RectTransform>({.name = "Canvas"})) {
    input.SetScreenSize(kScreenWidth, kScreenHeight);
    Rt(canvas).SetSizeDelta(engine::ui::Canvas::kReferenceSize);
    canvas.AddComponent<engine::ui::Canvas>();
  }

  static engine::ui::RectTransform& Rt(SceneObject& o) {
    return static_cast<engine::ui::RectTransform&>(o.GetTransform());
  }

  /// An object with an Image, centred at `center` (relative to its parent's centre, canvas units).
  SceneObject& Box(std::string name, Vec2 center, Vec2 size, SceneObject* parent = nullptr) {
    SceneObject& o =
        scene.CreateObject<engine::ui::RectTransform>({.name = std::move(name), .parent = parent ? parent : &canvas});
    Rt(o).SetAnchoredPosition(center);
    Rt(o).SetSizeDelta(size);
    o.AddComponent<engine::ui::Image>();
    return o;
  }

  /// A canvas point (origin at the centre) as the screen pixel over it.
  static Vec2 Screen(Vec2 canvasPoint) {
    return {canvasPoint.x * kScreenWidth / 1080.0f + kScreenWidth / 2.0f,
            canvasPoint.y * kScreenHeight / 1920.0f + kScreenHeight / 2.0f};
  }

  // Events at canvas points, fed to both services as the runtime does.
  void Feed(const InputEvent& e) {
    input.Apply(e);
    events.Handle(e);
  }
  void Down(Vec2 at, int pointer = 0) { Feed(InputEvent::PointerDown(Screen(at), pointer)); }
  void Move(Vec2 at, int pointer = 0) { Feed(InputEvent::PointerMove(Screen(at), pointer)); }
  void Up(Vec2 at, int pointer = 0) { Feed(InputEvent::PointerUp(Screen(at), pointer)); }
  // The same in screen pixels, where the drag threshold is the point.
  void DownPx(Vec2 px, int pointer = 0) { Feed(InputEvent::PointerDown(px, pointer)); }
  void MovePx(Vec2 px, int pointer = 0) { Feed(InputEvent::PointerMove(px, pointer)); }
  void UpPx(Vec2 px, int pointer = 0) { Feed(InputEvent::PointerUp(px, pointer)); }

  [[nodiscard]] std::string HitName(Vec2 at) const {
    const SceneObject* hit = events.Raycast(Screen(at));
    return hit != nullptr ? hit->name : "";
  }
  Log Take() { return std::exchange(log, {}); }

  Log log;
  engine::Scene scene;
  engine::input::Input& input;
  engine::ui::EventSystem& events;
  SceneObject& canvas;
};

class UiScene : public ::testing::Test, public UiWorld {};

}  // namespace uitest
