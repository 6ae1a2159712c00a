#pragma once
// The falling-blocks event bus. Events are delivered synchronously inside Fire, to the
// registrations of the event in the order they were made; payloads are boxed in std::any.
#include <any>
#include <functional>
#include <map>
#include <vector>

#include "falling_blocks/eluosi_block_singleton.h"
#include "falling_blocks/eluosi_block_ui_event.h"

namespace mg {

// One registration.
struct ELuoSiBlockBaseEvent {
  ELuoSiBlockUIEvent EventName = ELuoSiBlockUIEvent::ENTER_PLAY_STATE;
  std::function<void(const std::any&)> ListenerAction;
  std::function<void()> CallerAction;  // optional, runs before the listener
};

class ELuoSiBlockEventManager : public ELuoSiBlockSingleton<ELuoSiBlockEventManager> {
 public:
  static constexpr const char* kTypeName = "ELuoSiBlockEventManager";

  // No duplicate check and no removal: the listeners live as long as the scene.
  void Listen(ELuoSiBlockUIEvent event, std::function<void(const std::any&)> listener,
              std::function<void()> caller = nullptr);
  void Fire(ELuoSiBlockUIEvent event, const std::any& payload = {});

  // Fires on the scene's bus, if there is one (shapes and panels made outside a full scene).
  static void FireEvent(ELuoSiBlockUIEvent event, const std::any& payload = {});

 private:
  std::map<ELuoSiBlockUIEvent, std::vector<ELuoSiBlockBaseEvent>> mEventDictionary;
};

}  // namespace mg
