/*
 * Turns SDL events into InputEvents, queues them, and applies the queue to the InputState once per
 * frame. HandleSdlEvent and scripts only append through Queue; BeginFrame takes events from the
 * front and hands them to Apply, which updates the state and forwards primary button presses,
 * releases and pointer moves to the EventSystem. Apply may refuse an event, which then stays at
 * the front with all later ones behind it, so order is kept across frames. Event positions stay in
 * top-left window pixels until Apply converts them.
 */
#include "runtime/input/input_system.h"

#include <SDL.h>

#include <algorithm>

#include "runtime/input/sdl_keys.h"
#include "runtime/log.h"

namespace mg {
namespace {

InputSystem* g_current = nullptr;

// One number per pointer and button pair, unique while button is 0 to 2: the mouse (-1) gives -3
// to -1, touch 0 gives 0 to 2, touch 1 gives 3 to 5.
int PointerKey(int pointerId, int button) { return pointerId * InputState::kMouseButtons + button; }

bool Has(const std::vector<int>& v, int x) { return std::find(v.begin(), v.end(), x) != v.end(); }

int ButtonFromSdl(uint8_t b) {
  switch (b) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
  }
}

// The byte offset of the n-th code point of a UTF-8 string.
int ByteOffsetOfCodePoint(const std::string& s, int n) {
  // Bytes of the form 10xxxxxx continue a code point and are not counted. In "aéb" the é takes
  // bytes 1 and 2, so n = 2 gives offset 3. An n past the end gives the string's length.
  int count = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    if ((static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) continue;
    if (count == n) return static_cast<int>(i);
    ++count;
  }
  return static_cast<int>(s.size());
}

}  // namespace

// The earlier system is remembered so that destroying this one makes it current again.
InputSystem::InputSystem(Engine& engine) : engine_(engine), previous_(g_current) { g_current = this; }

InputSystem::~InputSystem() {
  // Text input is SDL's own state and would stay on after this object is gone; SDL may also have
  // been shut down already.
  if (state_.textInputActive && SDL_WasInit(SDL_INIT_VIDEO)) SDL_StopTextInput();
  if (g_current == this) g_current = previous_;
}

InputSystem* InputSystem::Current() {
  Engine* engine = Engine::TryCurrent();
  if (!engine) return nullptr;
  // The shortcut holds only while the newest system belongs to the current engine; otherwise that
  // engine is asked for its own.
  if (g_current && &g_current->engine_ == engine) return g_current;
  return engine->GetSystem<InputSystem>();
}

void InputSystem::Queue(InputEvent event) { queue_.push_back(std::move(event)); }

Vec2 InputSystem::ToScreenSpace(Vec2 topLeft) const {
  // With a viewport at offset (100, 0) and size (400, 800), the window point (150, 50) becomes
  // (50, 750). ToTopLeft must stay the exact inverse.
  const Viewport& v = engine_.viewport();
  return {topLeft.x - static_cast<float>(v.offset.x), static_cast<float>(v.offset.y + v.size.y) - topLeft.y};
}

Vec2 InputSystem::ToTopLeft(Vec2 screen) const {
  const Viewport& v = engine_.viewport();
  return {screen.x + static_cast<float>(v.offset.x), static_cast<float>(v.offset.y + v.size.y) - screen.y};
}

void InputSystem::SetTextInputActive(bool on) {
  if (state_.textInputActive == on) return;
  state_.textInputActive = on;
  // Once text input is off, a half-composed text must not linger in what Input reports.
  if (!on) {
    state_.composition.clear();
    state_.compositionCursor = 0;
  }
  // The flag is already updated here, so isTextInputActive answers the same in a headless run.
  if (engine_.config().headless || !SDL_WasInit(SDL_INIT_VIDEO)) return;
  if (on) SDL_StartTextInput();
  else SDL_StopTextInput();
}

void InputSystem::SetTextInputRect(Rect screenRect) {
  if (engine_.config().headless || !SDL_WasInit(SDL_INIT_VIDEO)) return;
  // SDL wants window points; the screen may have more pixels than the window has points.
  float scale = 1;
  if (SDL_Window* window = SDL_GetKeyboardFocus()) {
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    // A window 400 points wide with 800 pixels gives 0.5, so a rect 100 pixels wide is passed to
    // SDL as 50 points.
    if (w > 0 && engine_.windowSize().x > 0) scale = static_cast<float>(w) / static_cast<float>(engine_.windowSize().x);
  }
  // The y axis points up in screen space, so the rect's top edge is y + height; SDL wants the
  // top-left corner.
  Vec2 topLeft = ToTopLeft({screenRect.x, screenRect.y + screenRect.height});
  SDL_Rect r{static_cast<int>(topLeft.x * scale), static_cast<int>(topLeft.y * scale),
             static_cast<int>(screenRect.width * scale), static_cast<int>(screenRect.height * scale)};
  SDL_SetTextInputRect(&r);
}

// ---- SDL --------------------------------------------------------------------------------

void InputSystem::HandleSdlEvent(const SDL_Event& e) {
  if (!sdlTextInputChecked_) {
    // SDL turns text input (and with it the IME) on at start-up on desktops; only a focused
    // field should ask for it.
    sdlTextInputChecked_ = true;
    if (!state_.textInputActive && SDL_IsTextInputActive()) SDL_StopTextInput();
  }
  const Vec2i screen = engine_.windowSize();
  // Mouse coordinates come in window points, or in the renderer's logical pixels once it has
  // a logical size (SDL maps them then); either way scale them to the window's pixels.
  auto scaleMouse = [&](uint32_t windowId, int x, int y) {
    // The factor stays 1 if the window is not found or reports no size. With a logical width of
    // 360 on a 1080 pixel window sx is 3, so x = 100 becomes 300.
    float sx = 1, sy = 1;
    if (SDL_Window* window = SDL_GetWindowFromID(windowId)) {
      int w = 0, h = 0;
      SDL_Renderer* renderer = SDL_GetRenderer(window);
      if (renderer) SDL_RenderGetLogicalSize(renderer, &w, &h);
      // The logical size reads as 0 by 0 when none is set, and then the window's size in points is
      // the right base.
      if (w <= 0 || h <= 0) SDL_GetWindowSize(window, &w, &h);
      if (w > 0 && h > 0) {
        sx = static_cast<float>(screen.x) / static_cast<float>(w);
        sy = static_cast<float>(screen.y) / static_cast<float>(h);
      }
    }
    return Vec2{static_cast<float>(x) * sx, static_cast<float>(y) * sy};
  };
  // SDL gives finger positions as fractions of the window, so they need no window lookup, only the
  // pixel size.
  auto fingerPos = [&](float nx, float ny) {
    return Vec2{std::clamp(nx, 0.0f, 1.0f) * static_cast<float>(screen.x),
                std::clamp(ny, 0.0f, 1.0f) * static_cast<float>(screen.y)};
  };

  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      KeyCode key = KeyCodeFromSdl(e.key.keysym.sym);
      if (key == KeyCode::None) return;
      InputEvent::Kind kind = e.type == SDL_KEYUP ? InputEvent::Kind::KeyUp
                              : e.key.repeat     ? InputEvent::Kind::KeyRepeat
                                                 : InputEvent::Kind::KeyDown;
      Queue(InputEvent::Key(kind, key));
      return;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // Touches arrive as finger events too; their mouse copies would press twice.
      if (e.button.which == SDL_TOUCH_MOUSEID) return;
      int button = ButtonFromSdl(e.button.button);
      if (button < 0) return;
      auto kind = e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Kind::PointerDown : InputEvent::Kind::PointerUp;
      Queue(InputEvent::Pointer(kind, scaleMouse(e.button.windowID, e.button.x, e.button.y), kMousePointerId, button));
      return;
    }
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return;
      Queue(InputEvent::Pointer(InputEvent::Kind::PointerMove, scaleMouse(e.motion.windowID, e.motion.x, e.motion.y)));
      return;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
      bool down = e.type == SDL_FINGERDOWN;
      // Only a finger going down may claim an id. A motion or release of an unknown finger, such
      // as one still resting after focus was lost, yields -1 and is ignored.
      int id = TouchIdFor(static_cast<long long>(e.tfinger.fingerId), down);
      if (id < 0) return;
      auto kind = down ? InputEvent::Kind::PointerDown
                  : e.type == SDL_FINGERUP ? InputEvent::Kind::PointerUp
                                           : InputEvent::Kind::PointerMove;
      Queue(InputEvent::Pointer(kind, fingerPos(e.tfinger.x, e.tfinger.y), id, 0));
      // The queued release already carries the id, so the finger can be forgotten before that
      // event is applied.
      if (e.type == SDL_FINGERUP) ForgetFinger(static_cast<long long>(e.tfinger.fingerId));
      return;
    }
    case SDL_TEXTINPUT:
      Queue(InputEvent::TypedText(std::string(e.text.text)));
      return;
    case SDL_TEXTEDITING: {
      InputEvent ev;
      ev.kind = InputEvent::Kind::Composition;
      ev.text = e.edit.text;
      // SDL counts the caret in characters, while InputEvent::cursor is in bytes.
      ev.cursor = ByteOffsetOfCodePoint(ev.text, e.edit.start);
      Queue(std::move(ev));
      return;
    }
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        InputEvent ev;
        ev.kind = InputEvent::Kind::FocusLost;
        Queue(std::move(ev));
      }
      return;
    default:
      return;
  }
}

int InputSystem::TouchIdFor(long long fingerId, bool create) {
  for (auto& [finger, id] : fingers_)
    if (finger == fingerId) return id;
  if (!create) return -1;
  // Takes the lowest free id: with fingers 0 and 1 down, lifting 0 makes the next finger 0 again,
  // while 1 keeps its id.
  int id = 0;
  while (std::any_of(fingers_.begin(), fingers_.end(), [id](const auto& f) { return f.second == id; })) ++id;
  fingers_.emplace_back(fingerId, id);
  return id;
}

void InputSystem::ForgetFinger(long long fingerId) {
  std::erase_if(fingers_, [fingerId](const auto& f) { return f.first == fingerId; });
}

// ---- the frame ----------------------------------------------------------------------------

void InputSystem::BeginFrame() {
  // Must run before any event is applied, or it would wipe this frame's transitions.
  state_.BeginFrame();
  changedThisFrame_.reset();
  pointersChangedThisFrame_.clear();
  // Events queued by handlers while this runs wait for the next frame.
  size_t count = queue_.size();
  // The event is popped only after Apply, since e refers into the queue. For a down and up of one
  // key queued together, the first frame applies the down and stops at the up; the next frame,
  // with the marks cleared, applies the up.
  for (size_t i = 0; i < count && !queue_.empty(); ++i) {
    const InputEvent& e = queue_.front();
    // Only the last of several moves of one pointer in a row matters.
    if (e.kind == InputEvent::Kind::PointerMove && i + 1 < count && queue_.size() > 1 &&
        queue_[1].kind == InputEvent::Kind::PointerMove && queue_[1].pointerId == e.pointerId) {
      queue_.pop_front();
      continue;
    }
    if (!Apply(e)) break;
    queue_.pop_front();
  }
  // Runs after the events so that it sees the state they leave for this frame.
  events_.ProcessSelection(state_);
}

bool InputSystem::Apply(const InputEvent& e) {
  using Kind = InputEvent::Kind;
  switch (e.kind) {
    case Kind::KeyDown:
    case Kind::KeyUp: {
      int k = static_cast<int>(e.key);
      if (k <= 0 || k >= kKeyCodeLimit) return true;
      bool down = e.kind == Kind::KeyDown;
      // Comes before the check for a change this frame, so a repeated down is dropped instead of
      // holding up the queue.
      if (state_.held[k] == down) return true;  // nothing changes
      if (changedThisFrame_[k]) return false;
      ApplyKey(e);
      return true;
    }
    case Kind::KeyRepeat:
      // A repeat leaves held and down alone, so games see one press while text fields see many.
      if (state_.held[static_cast<int>(e.key)]) state_.textEdits.push_back({TextEdit::Kind::Key, {}, e.key});
      return true;
    case Kind::PointerDown:
    case Kind::PointerUp: {
      if (e.button < 0 || e.button >= InputState::kMouseButtons) return true;
      int key = PointerKey(e.pointerId, e.button);
      Vec2 pos = ToScreenSpace(e.position);
      bool down = e.kind == Kind::PointerDown;
      // The bars beside the portrait viewport are not part of the game: a press there does
      // nothing (its release then finds no press and only moves the pointer).
      if (down && !engine_.viewport().ContainsWindowPoint(e.position)) return true;
      // A press of a button already down, or a release without a press, must not touch the hold
      // counts; only its position is used.
      if (Has(pointersDown_, key) == down) {
        PointerMove(e, pos);
        return true;
      }
      if (Has(pointersChangedThisFrame_, key)) return false;
      pointersChangedThisFrame_.push_back(key);
      if (down) PointerDown(e, pos);
      else PointerUp(e, pos);
      return true;
    }
    case Kind::PointerMove:
      PointerMove(e, ToScreenSpace(e.position));
      return true;
    case Kind::Text:
      if (!e.text.empty()) state_.textEdits.push_back({TextEdit::Kind::Text, e.text, KeyCode::None});
      return true;
    case Kind::Composition:
      state_.composition = e.text;
      // Keeps the caret within the text, whatever cursor the event carried.
      state_.compositionCursor = std::clamp(e.cursor, 0, static_cast<int>(e.text.size()));
      return true;
    case Kind::FocusLost:
      ReleaseEverything();
      return true;
  }
  return true;
}

void InputSystem::ApplyKey(const InputEvent& e) {
  int k = static_cast<int>(e.key);
  changedThisFrame_[k] = true;
  if (e.kind == InputEvent::Kind::KeyDown) {
    state_.held[k] = true;
    state_.down[k] = true;
    // Keys share one list with typed text, so a field can replay both in the order they happened.
    state_.textEdits.push_back({TextEdit::Kind::Key, {}, e.key});
  } else {
    state_.held[k] = false;
    state_.up[k] = true;
  }
}

namespace {

// The pointer returned is valid only until the list grows or shrinks.
Touch* Find(std::vector<Touch>& list, int id) {
  for (Touch& t : list)
    if (t.fingerId == id) return &t;
  return nullptr;
}

void Track(Touch* t, Vec2 pos) {
  if (!t) return;
  // The delta needs the old position, so it is taken before the overwrite.
  t->deltaPosition = pos - t->position;
  t->position = pos;
}

}  // namespace

Touch* InputSystem::FindTouch(int id) { return Find(state_.touches, id); }

void InputSystem::PointerDown(const InputEvent& e, Vec2 pos) {
  pointersDown_.push_back(PointerKey(e.pointerId, e.button));
  // A count, because several pointers can hold one button: with the mouse and a finger down it is
  // 2, and lifting either leaves the button held.
  ++state_.buttonHolds[e.button];
  state_.buttonDown[e.button] = true;
  state_.pointerPosition = pos;
  if (e.pointerId >= 0) {
    // An entry with this id may still be listed, for example one canceled by a focus loss earlier
    // in the frame; it is replaced so that an id never appears twice.
    if (Touch* old = FindTouch(e.pointerId)) *old = Touch{e.pointerId, pos, {}, TouchPhase::Began};
    else state_.touches.push_back(Touch{e.pointerId, pos, {}, TouchPhase::Began});
  }
  if (e.button == 0) {
    if (Touch* old = Find(state_.presses, e.pointerId)) *old = Touch{e.pointerId, pos, {}, TouchPhase::Began};
    else state_.presses.push_back(Touch{e.pointerId, pos, {}, TouchPhase::Began});
    // Called last, so handlers that query Input already see the press.
    events_.PointerDown(e.pointerId, 0, pos);
  }
}

void InputSystem::PointerUp(const InputEvent& e, Vec2 pos) {
  std::erase(pointersDown_, PointerKey(e.pointerId, e.button));
  state_.buttonHolds[e.button] = std::max(0, state_.buttonHolds[e.button] - 1);
  state_.buttonUp[e.button] = true;
  state_.pointerPosition = pos;
  // A finger has an entry in both lists and the mouse only in presses, so either pointer may be
  // null.
  for (Touch* t : {FindTouch(e.pointerId), e.button == 0 ? Find(state_.presses, e.pointerId) : nullptr}) {
    if (!t) continue;
    Track(t, pos);
    t->phase = TouchPhase::Ended;
  }
  if (e.button == 0) events_.PointerUp(e.pointerId, 0, pos);
}

void InputSystem::PointerMove(const InputEvent& e, Vec2 pos) {
  state_.pointerPosition = pos;
  for (Touch* t : {FindTouch(e.pointerId), Find(state_.presses, e.pointerId)}) {
    if (!t) continue;
    Track(t, pos);
    // Began has to survive a move in the same frame, or the game would miss the start of the
    // touch.
    if (t->phase == TouchPhase::Stationary) t->phase = TouchPhase::Moved;
  }
  events_.PointerMove(e.pointerId, pos);
}

void InputSystem::ReleaseEverything() {
  // Starts at 1 because 0 is KeyCode::None.
  for (int k = 1; k < kKeyCodeLimit; ++k) {
    if (!state_.held[k]) continue;
    state_.held[k] = false;
    state_.up[k] = true;
  }
  for (int b = 0; b < InputState::kMouseButtons; ++b) {
    if (state_.buttonHolds[b] > 0) state_.buttonUp[b] = true;
    state_.buttonHolds[b] = 0;
  }
  pointersDown_.clear();
  // Fingers still on the glass lose their ids, so their later motions and releases are ignored
  // until they press again.
  fingers_.clear();
  // The entries stay listed as Canceled for this frame; the next InputState::BeginFrame removes
  // them.
  for (Touch& t : state_.touches) t.phase = TouchPhase::Canceled;
  for (Touch& t : state_.presses) t.phase = TouchPhase::Canceled;
  events_.CancelAll();
  state_.composition.clear();
}

}  // namespace mg
