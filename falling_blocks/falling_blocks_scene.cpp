#include "falling_blocks/falling_blocks_scene.h"

#include <string>

#include "falling_blocks/eluosi_block_audio_manager.h"
#include "falling_blocks/eluosi_block_controller.h"
#include "falling_blocks/eluosi_block_event_manager.h"
#include "falling_blocks/eluosi_block_game_manager.h"
#include "falling_blocks/eluosi_block_ghost.h"
#include "falling_blocks/eluosi_block_main_camera.h"
#include "falling_blocks/eluosi_block_model.h"
#include "falling_blocks/eluosi_block_run_keeper.h"
#include "falling_blocks/eluosi_block_ui_manager.h"
#include "falling_blocks/eluosi_block_view.h"
#include "falling_blocks/falling_blocks_art.h"
#include "falling_blocks/falling_blocks_layout.h"
#include "runtime/ui/canvas.h"
#include "falling_blocks/falling_blocks_panels.h"
#include "falling_blocks/falling_blocks_shapes.h"
#include "falling_blocks/falling_blocks_sounds.h"
#include "host_bridge/adsdk.h"
#include "lobby/background_music.h"
#include "lobby/lobby_extensions.h"
#include "runtime/art/palette.h"
#include "runtime/audio/audio_source.h"
#include "runtime/engine.h"
#include "runtime/game_object.h"
#include "runtime/render/camera.h"
#include "runtime/render/sprite_renderer.h"

namespace mg {
namespace {

using namespace fallingblocks;

// Speed steps a game may take: the fall interval shrinks from 0.8 s to about 0.07 s by
// level 6, fast but still playable; later levels keep that pace.
constexpr int kMaxSpeedLevel = 6;
// Shapes spawn with their lowest blocks in row 20, the first spawn row above the play rows,
// centred.
constexpr Vec3 kSpawnPoint{4, 20, 0};

SpriteRenderer* AddSprite(GameObject* obj, Sprite sprite, int order, Color color = Color::White()) {
  auto* renderer = obj->AddComponent<SpriteRenderer>();
  renderer->sprite = sprite;
  renderer->sortingOrder = order;
  renderer->color = color;
  return renderer;
}

ELuoSiBlockMainCamera* BuildCamera() {
  GameObject* obj = GameObject::Create("Main Camera");
  obj->tag = "MainCamera";
  const Vec2 target = layout::CameraTarget();
  obj->transform()->SetPosition({target.x, target.y, -10});
  auto* camera = obj->AddComponent<Camera>();
  camera->backgroundColor = palette::kBackground;
  auto* fit = obj->AddComponent<ELuoSiBlockMainCamera>();
  fit->mainCamera = camera;
  return fit;
}

void BuildBoardArt() {
  GameObject* board = GameObject::Create("Board");
  board->transform()->SetPosition({layout::kBoardCentre.x, layout::kBoardCentre.y, 1});
  SpriteRenderer* frame = AddSprite(board, art::BoardFrame(), -1);
  frame->drawMode = SpriteRenderer::DrawMode::Sliced;
  frame->size = art::BoardFrameSize();
  // The cells and the line share the frame's order and depth, so they draw over it in the
  // order made here and under everything the game puts on the board.
  for (int row = 0; row < ELuoSiBlockModel::kMaxRows; ++row) {
    GameObject* cells = GameObject::Create("CellRow" + std::to_string(row), board->transform());
    cells->transform()->SetPosition({layout::kBoardCentre.x, static_cast<float>(row), 1});
    AddSprite(cells, art::CellRow(row >= ELuoSiBlockModel::kNormalRows), -1);
  }
  GameObject* line = GameObject::Create("SpawnLine", board->transform());
  line->transform()->SetPosition({layout::kBoardCentre.x, ELuoSiBlockModel::kNormalRows - 0.5f, 1});
  AddSprite(line, art::SpawnLine(), -1);
  GameObject* preview = GameObject::Create("NextFrame");
  preview->transform()->SetPosition({layout::kPreviewFrameCentre.x, layout::kPreviewFrameCentre.y, 1});
  AddSprite(preview, art::PreviewFrame(), -1);
  GameObject* hold = GameObject::Create("HoldFrame");
  hold->transform()->SetPosition({layout::kHoldFrameCentre.x, layout::kHoldFrameCentre.y, 1});
  AddSprite(hold, art::PreviewFrame(), -1);
}

ELuoSiBlockModel* BuildModel() {
  GameObject* obj = GameObject::Create("Model");
  obj->tag = "Model";
  auto* model = obj->AddComponent<ELuoSiBlockModel>();
  GameObject* masks = GameObject::Create("mapMaskGameObject", obj->transform());
  for (int row = 0; row < ELuoSiBlockModel::kMaxRows; ++row) {
    GameObject* mask = GameObject::Create("mask" + std::to_string(row), masks->transform());
    mask->transform()->SetPosition({4.5f, static_cast<float>(row), -1});
    mask->transform()->SetLocalScale({ELuoSiBlockModel::kMaxColumns, 1, 1});
    AddSprite(mask, art::WhiteCell(), 5, Color::White().WithAlpha(0));
  }
  model->mapMaskGameObject = masks;
  return model;
}

void BuildGameManager() {
  GameObject* container = GameObject::Create("blockContainer");
  container->transform()->SetPosition(kSpawnPoint);
  auto* gm = GameObject::Create("GameManager")->AddComponent<ELuoSiBlockGameManager>();
  gm->blockContainer = container->transform();
  for (const ELuoSiBlockShapeData& data : ELuoSiBlockShapeTemplates()) gm->shapes.push_back(ShapeTemplatePath(data));
  gm->maxSpeedLevel = kMaxSpeedLevel;
  gm->holdOffset = {layout::kHoldFrameCentre.x - layout::kPreviewFrameCentre.x,
                    layout::kHoldFrameCentre.y - layout::kPreviewFrameCentre.y, 0};
}

void BuildAudioManager() {
  GameObject* obj = GameObject::Create("AudioManager");
  for (int i = 0; i < 3; ++i) obj->AddComponent<AudioSource>()->playOnAwake = false;
  auto* audio = obj->AddComponent<ELuoSiBlockAudioManager>();
  audio->cursor = sounds::Load(sounds::kCursor);
  audio->drop = sounds::Load(sounds::kDrop);
  audio->control = sounds::Load(sounds::kControl);
  audio->rotate = sounds::Load(sounds::kRotate);
  audio->lineClear = sounds::Load(sounds::kLineClear);
  audio->gameOver = sounds::Load(sounds::kGameOver);
  audio->hold = sounds::Load(sounds::kHold);
}

}  // namespace

void BuildFallingBlocksScene() {
  sounds::Register();
  ELuoSiBlockMainCamera* cameraFit = BuildCamera();
  // The bus first and the controller after the model and the view: the controller takes the
  // bus and finds the other two when it wakes, and the play panel asks it for the scores.
  GameObject::Create("EventManager")->AddComponent<ELuoSiBlockEventManager>();
  BuildModel();
  BuildBoardArt();
  BuildGameManager();
  // The current shape's landing preview, on the board under it.
  GameObject::Create("Ghost")->AddComponent<ELuoSiBlockGhost>();
  BuildAudioManager();
  GameObject* viewObj = GameObject::Create("View");
  viewObj->tag = "View";
  auto* view = viewObj->AddComponent<ELuoSiBlockView>();
  auto* controller = GameObject::Create("Controller")->AddComponent<ELuoSiBlockController>();
  GameObject::Create("UIManager")->AddComponent<ELuoSiBlockUIManager>();
  cameraFit->uiCanvas = BuildFallingBlocksUi(view, controller);
  if (BackgroundMusic::instance) BackgroundMusic::instance->ChangeBGMAudio(sounds::kMusicIndex);
}

void ReturnToLobby() {
  ELuoSiBlockRunKeeper::Keep();  // with the falling shape where it stands
  if (ADSDK::Ins) ADSDK::Ins->StopVideo();
  SceneManager::LoadScene(kLobbyScene);
}

void InstallFallingBlocks(Engine& engine) {
  sounds::Register();
  RegisterShapeTemplates(engine);
  engine.RegisterScene(kFallingBlocksScene, BuildFallingBlocksScene);
  LobbyExtensions::Instance().AddGameEntry(
      {"fallingBlocksBtn", "俄罗斯方块", [] { SceneManager::LoadScene(kFallingBlocksScene); }, art::LobbyIcon()});
}

}  // namespace mg
