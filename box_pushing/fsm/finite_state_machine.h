#pragma once
// A small table-driven state machine over an enumeration T. States register their handlers
// (enter, exit, update, switch veto) and optionally the states they may switch to; the owner
// steps it. It knows nothing of scene objects, so it is exercised on its own in tests.
//
// The owner must register the state 0 (the initial current state) before switching or
// stepping; a machine whose current state is not registered refuses both, with a log line.
#include <map>
#include <string>
#include <utility>

#include "box_pushing/fsm/state_controller.h"
#include "runtime/log.h"

namespace mg {

template <class T>
class FiniteStateMachine {
 public:
  using Controller = StateController<T>;
  using OnEnter = typename Controller::OnEnter;
  using OnExit = typename Controller::OnExit;
  using OnUpdate = typename Controller::OnUpdate;
  using CheckSwitchEnable = typename Controller::CheckSwitchEnable;

  explicit FiniteStateMachine(std::string name = {}) : _name(std::move(name)) {}

  float stateTime() const { return _stateTime; }
  T curState() const { return _curState; }
  const std::string& name() const { return _name; }
  bool IsRegistered(T state) const { return _stateDic.count(state) != 0; }

  // Replaces an earlier registration of the same state, switch roles included.
  void RegistState(T state, OnEnter onEnter = nullptr, OnExit onExit = nullptr, OnUpdate onUpdate = nullptr,
                   CheckSwitchEnable checkSwitchEnable = nullptr) {
    Controller c(state);
    c.onEnter = onEnter ? std::move(onEnter) : OnEnter(&DefaultEnter);
    c.onExit = onExit ? std::move(onExit) : OnExit(&DefaultExit);
    c.onUpdate = onUpdate ? std::move(onUpdate) : OnUpdate(&DefaultUpdate);
    c.checkSwitchEnable = checkSwitchEnable ? std::move(checkSwitchEnable) : CheckSwitchEnable(&DefaultCheckSwitchEnable);
    _stateDic.insert_or_assign(state, std::move(c));
  }

  // Unregistering the current state falls back to state 0 silently: no handler runs.
  void UnregistState(T state) {
    if (_stateDic.erase(state) == 0) return;
    if (state == _curState) _curState = T{};
  }

  void AddSwitchRole(T fromState, T toState) {
    auto it = _stateDic.find(fromState);
    if (it == _stateDic.end()) return;
    if (!it->second.roleSwitch) it->second.roleSwitch.emplace();
    it->second.roleSwitch->insert(toState);
  }

  // The set stays even when emptied, so removing the last role forbids every switch out.
  void RemoveSwitchRole(T fromState, T toState) {
    auto it = _stateDic.find(fromState);
    if (it == _stateDic.end() || !it->second.roleSwitch) return;
    it->second.roleSwitch->erase(toState);
  }

  // Switching to the current state is allowed and runs its exit and enter again.
  bool SwitchState(T toState) {
    auto to = _stateDic.find(toState);
    if (to == _stateDic.end()) return false;
    const Controller* cur = Current("switch");
    if (!cur) return false;
    if (cur->roleSwitch && cur->roleSwitch->count(toState) == 0) return false;
    if (!cur->checkSwitchEnable(toState)) return false;
    // Copies: a handler may register or unregister states while it runs.
    const T fromState = cur->state;
    OnExit exit = cur->onExit;
    exit(toState);
    _stateTime = 0;
    _curState = toState;
    to = _stateDic.find(toState);
    if (to == _stateDic.end()) return true;  // the exit handler unregistered it
    OnEnter enter = to->second.onEnter;
    enter(fromState);
    return true;
  }

  void Update(float deltaTime) {
    const Controller* cur = Current("update");
    if (!cur) return;
    _stateTime += deltaTime;
    OnUpdate update = cur->onUpdate;
    update(_curState, deltaTime);
  }

  static void DefaultEnter(T) {}
  static void DefaultExit(T) {}
  static void DefaultUpdate(T, float) {}
  static bool DefaultCheckSwitchEnable(T) { return true; }

 private:
  const Controller* Current(const char* what) const {
    auto it = _stateDic.find(_curState);
    if (it != _stateDic.end()) return &it->second;
    LogError("fsm: " + (_name.empty() ? std::string("(unnamed)") : _name) + " cannot " + what +
             ": current state " + std::to_string(static_cast<long long>(_curState)) + " is not registered");
    return nullptr;
  }

  float _stateTime = 0;
  T _curState{};
  std::map<T, Controller> _stateDic;
  std::string _name;
};

}  // namespace mg
