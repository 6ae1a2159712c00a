/*
 * Keeps a list of registrations per event and runs them on the caller's stack, so the handlers
 * have finished when Fire returns. Code that fires an event can rely on its effects in the next
 * statement.
 */
#include "falling_blocks/eluosi_block_event_manager.h"

#include <string>

#include "runtime/log.h"

namespace mg {

void ELuoSiBlockEventManager::Listen(ELuoSiBlockUIEvent event, std::function<void(const std::any&)> listener,
                                     std::function<void()> caller) {
  mEventDictionary[event].push_back({event, std::move(listener), std::move(caller)});
}

void ELuoSiBlockEventManager::Fire(ELuoSiBlockUIEvent event, const std::any& payload) {
  // Uses find, since operator[] would add an empty list for an unknown event.
  auto it = mEventDictionary.find(event);
  if (it == mEventDictionary.end()) {
    LogError(std::string(ELuoSiBlockUIEventName(event)) + "事件不存在!!");
    return;
  }
  // A handler may listen anew (never done, but allowed): walk a copy so the list can grow.
  std::vector<ELuoSiBlockBaseEvent> registrations = it->second;
  // A registration made by a handler during this walk is first called on the next Fire.
  for (const ELuoSiBlockBaseEvent& r : registrations) {
    if (r.CallerAction) r.CallerAction();
    if (r.ListenerAction) r.ListenerAction(payload);
  }
}

void ELuoSiBlockEventManager::FireEvent(ELuoSiBlockUIEvent event, const std::any& payload) {
  ELuoSiBlockEventManager* bus = Instance();
  if (!bus) {
    LogError(std::string("falling blocks: no event bus for ") + std::string(ELuoSiBlockUIEventName(event)));
    return;
  }
  bus->Fire(event, payload);
}

}  // namespace mg
