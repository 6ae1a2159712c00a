/*
 * Drives single boxes and roles without a stage: each is created from its template, and the test's
 * own handlers answer in place of the board. A box asks its handler on arrival whether the cell is
 * a target, while a role asks before each step whether it may go. Frames advance by a fixed 0.02
 * seconds, so a glide of one cell takes exactly 12 of them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "box_pushing/box.h"
#include "box_pushing/push_box_fixture.h"
#include "box_pushing/push_box_templates.h"
#include "box_pushing/role.h"
#include "runtime/audio/audio_source.h"
#include "runtime/render/sprite_renderer.h"

namespace mg::pushbox {
namespace {

class UnitsTest : public test::PushBoxTest {
 protected:
  // Returns null both when the template cannot be created and when it lacks the component.
  template <class T>
  T* Make(const std::string& path) {
    GameObject* obj = Resources::Instantiate(path, nullptr);
    return obj ? obj->GetComponent<T>() : nullptr;
  }
};

TEST_F(UnitsTest, BoxGlidesOneCellAndReportsItsNewCellOnce) {
  Box* box = Make<Box>(paths::kBox);
  ASSERT_TRUE(box);
  std::vector<Vec3> reported;
  box->onBoxOnTileHandler = [&](Box*, Vec3 tile) {
    reported.push_back(tile);
    return false;
  };
  box->SetTile(3, 4);
  // Forgets whatever placing the box reported, so only the glide is counted.
  reported.clear();
  box->Move(EDir::RIGHT);
  EXPECT_TRUE(box->IsMoveing());
  Frames(11);  // 0.48 at 2 units a second takes 12 steps of 0.02
  EXPECT_TRUE(box->IsMoveing());
  EXPECT_TRUE(reported.empty());
  Frames(1);
  EXPECT_FALSE(box->IsMoveing());
  EXPECT_EQ(box->Tile(), Vec3(4, 4, 0));
  EXPECT_EQ(box->transform()->localPosition(), Vec3(4 * 0.48f, 4 * 0.48f, 0));
  EXPECT_EQ(reported, std::vector<Vec3>{Vec3(4, 4, 0)});
  // A box at rest must not report its cell again.
  Frames(5);
  EXPECT_EQ(reported.size(), 1u);
}

TEST_F(UnitsTest, ReachingATargetFromAPlainCellBurstsAndSoundsOnlyThen) {
  PlayerPrefs::SetInt("sound_enabled", 1);
  Box* box = Make<Box>(paths::kBox);
  ASSERT_TRUE(box);
  // Cells with x >= 4 are targets.
  box->onBoxOnTileHandler = [](Box*, Vec3 tile) { return tile.x >= 4; };
  // Looks the effect up afresh each time, because it destroys itself and a kept pointer would go
  // stale.
  auto effects = [box] { return box->transform()->Find("BangEffect") != nullptr; };
  auto* audio = box->GetComponent<AudioSource>();
  ASSERT_TRUE(audio);
  box->SetTile(3, 1);
  EXPECT_FALSE(box->isOnTarget());
  box->Move(EDir::RIGHT);
  Frames(12);
  EXPECT_TRUE(box->isOnTarget());
  EXPECT_TRUE(effects());
  EXPECT_TRUE(audio->isPlaying());
  EXPECT_EQ(box->renderer()->sprite, box->_imgSprites[1]);
  // Silenced so that a sound found later could only come from the second move.
  audio->Stop();
  Frames(60);  // the effect removes itself
  EXPECT_FALSE(effects());
  box->Move(EDir::RIGHT);  // target to target
  Frames(12);
  EXPECT_FALSE(effects());
  EXPECT_FALSE(audio->isPlaying());
}

TEST_F(UnitsTest, RoleWalksUntilRefusedAndNoneStopsAtTheNextCell) {
  Role* role = Make<Role>(paths::kRole);
  ASSERT_TRUE(role);
  std::vector<Vec3> asked;
  role->checkMoveEnableHandler = [&](Vec3 start, Vec3 end, EDir dir) {
    asked.push_back(start);
    EXPECT_EQ(dir, EDir::UP);
    return end.y <= 4;
  };
  role->SetTile(2, 1);
  role->Move(EDir::UP);
  EXPECT_TRUE(role->isMove());
  // Starting at row 1, the steps to rows 2, 3 and 4 are granted and row 5 is refused, which makes
  // four questions for three glides.
  Frames(12 * 3);
  EXPECT_EQ(role->Tile(), Vec3(2, 4, 0));
  EXPECT_FALSE(role->isMove());  // the step to row 5 was refused
  EXPECT_EQ(asked.size(), 4u);
  EXPECT_EQ(role->renderer()->sprite, role->_faceSprites[static_cast<int>(EDir::UP)]);

  // Replaced because the first handler expects UP only.
  role->checkMoveEnableHandler = [](Vec3, Vec3, EDir) { return true; };
  role->Move(EDir::DOWN);
  Frames(6);  // half way
  // NONE does not stop the role between cells: the glide from row 4 still ends on row 3.
  role->Move(EDir::NONE);
  Frames(6);
  EXPECT_EQ(role->Tile(), Vec3(2, 3, 0));
  EXPECT_FALSE(role->isMove());
  // Time for two more cells, in which the role must stay put.
  Frames(24);
  EXPECT_EQ(role->Tile(), Vec3(2, 3, 0));
}

TEST_F(UnitsTest, RegressionTheRoleTurnedHalfWayThroughAGlide) {
  Role* role = Make<Role>(paths::kRole);
  ASSERT_TRUE(role);
  role->checkMoveEnableHandler = [](Vec3, Vec3, EDir dir) { return dir != EDir::DOWN; };
  auto facing = [role](EDir dir) { return role->renderer()->sprite == role->_faceSprites[static_cast<int>(dir)]; };
  role->SetTile(3, 1);
  role->Move(EDir::RIGHT);
  Frames(6);  // half way to (4, 1)
  // The turn waits for the cell: the figure faces right until it reaches (4, 1), and only then
  // left.
  role->Move(EDir::LEFT);
  EXPECT_TRUE(facing(EDir::RIGHT));
  Frames(6);
  EXPECT_EQ(role->Tile(), Vec3(4, 1, 0));
  EXPECT_TRUE(facing(EDir::LEFT));
  // A refused step still turns the figure towards it.
  role->Move(EDir::NONE);
  // Lets the step to the left that began at (4, 1) finish.
  Frames(12);
  role->Move(EDir::DOWN);
  EXPECT_FALSE(role->isMove());
  EXPECT_TRUE(facing(EDir::DOWN));
}

TEST_F(UnitsTest, TargetsLieOnTheGroundLayer) {
  UnitBase* target = Make<UnitBase>(paths::kTarget);
  ASSERT_TRUE(target && target->renderer());
  EXPECT_EQ(target->UnitType(), EUnitType::TARGET);
  EXPECT_EQ(target->renderer()->sortingLayerName, "Ground");
  UnitBase* wall = Make<UnitBase>(paths::kBlock);
  EXPECT_EQ(wall->renderer()->sortingLayerName, "Default");
}

}  // namespace
}  // namespace mg::pushbox
