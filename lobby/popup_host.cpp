#include "lobby/popup_host.h"

#include "lobby/lobby_scene.h"
#include "runtime/game_object.h"
#include "runtime/ui/canvas.h"

namespace mg {

PopupHost* PopupHost::Ins = nullptr;

PopupHost* PopupHost::Create() {
  if (Ins) return Ins;
  Canvas* canvas = CreateCanvas({.name = "PopupHostCanvas", .sortingOrder = kSortingOrder});
  DontDestroyOnLoad(canvas->gameObject());
  Ins = canvas->gameObject()->AddComponent<PopupHost>();
  Ins->canvas = canvas;
  return Ins;
}

void PopupHost::OnDestroy() {
  if (Ins == this) Ins = nullptr;
}

BaseScene* CurrentPopupService() {
  // While box pushing hides the lobby's canvas, a popup there would not be seen.
  LobbyScene* lobby = LobbyScene::Ins;
  if (lobby && lobby->isActiveAndEnabled() && lobby->canvas && lobby->canvas->gameObject()->activeInHierarchy()) return lobby;
  return PopupHost::Ins ? PopupHost::Ins : PopupHost::Create();
}

}  // namespace mg
