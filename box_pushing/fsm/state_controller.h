#pragma once
// One registered state of a FiniteStateMachine: its handlers and the states it may switch to.
#include <functional>
#include <optional>
#include <set>

namespace mg {

template <class T>
class StateController {
 public:
  using OnEnter = std::function<void(T fromState)>;
  using OnExit = std::function<void(T toState)>;
  using OnUpdate = std::function<void(T curState, float deltaTime)>;
  using CheckSwitchEnable = std::function<bool(T toState)>;

  explicit StateController(T s) : state(s) {}

  OnEnter onEnter;
  OnExit onExit;
  OnUpdate onUpdate;
  CheckSwitchEnable checkSwitchEnable;
  T state;
  // Empty optional: every registered state is allowed. An emptied set forbids every switch.
  std::optional<std::set<T>> roleSwitch;
};

}  // namespace mg
