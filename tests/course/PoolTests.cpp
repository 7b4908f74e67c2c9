#include <gtest/gtest.h>

#include "course/PoolFixture.h"
#include "platform/core/Log.h"
#include "support/GameWorld.h"

namespace sb::test {
namespace {

// What every pool shares, run over all five.
template <class P>
class AnyPool : public ::testing::Test {
 protected:
  // Four of the pools fill as soon as they are made, but the waffle pool has no members until a
  // frame has run. The frame here lets the same tests serve all five.
  AnyPool() {
    pool = &MakePool<P>(*w.world, "Pool");
    w.Frame();
  }
  GameWorld w;
  P* pool = nullptr;
};

using PoolTypes =
    ::testing::Types<ChocoPoolManager, ChocoPlatformManager, SlicesPoolManager, TablePoolManager, WafflePoolManager>;
TYPED_TEST_SUITE(AnyPool, PoolTypes);

TYPED_TEST(AnyPool, FillsWithInactiveMembersNamedBySlot) {
  auto& s = TypeParam::Slots();
  ASSERT_EQ(s.members.size(), std::size_t(TypeParam::kSize));
  ASSERT_EQ(s.use.size(), std::size_t(TypeParam::kSize));
  for (std::size_t i = 0; i < s.members.size(); ++i) {
    GameObject& m = *s.members[i];
    // FreeSpace gets only a name, so a member whose name is not its index would free another's
    // slot or none.
    EXPECT_EQ(m.name(), std::to_string(i));
    EXPECT_FALSE(m.activeSelf());
    EXPECT_EQ(m.parent(), &this->pool->gameObject());
    EXPECT_FALSE(s.use[i]);
  }
  EXPECT_EQ(TypeParam::Instance(), this->pool);
}

TYPED_TEST(AnyPool, HandsOutTheLowestFreeSlotFirst) {
  for (const char* name : {"0", "1", "2", "3", "4", "5"}) EXPECT_EQ(TakeFrom<TypeParam>()->name(), name);
  // Slot 3 is free again while 0 to 5 were taken, so the search must return to 3 before it goes on
  // to 6.
  TypeParam::FreeSpace("3");
  EXPECT_EQ(TakeFrom<TypeParam>()->name(), "3");
  EXPECT_EQ(TakeFrom<TypeParam>()->name(), "6");
  GameObject* m = TakeFrom<TypeParam>();
  EXPECT_EQ(m->parent(), &this->pool->gameObject()) << "neither placed nor re-parented";
}

TYPED_TEST(AnyPool, NamesThatAreNoSlotOfThePoolFreeNothing) {
  // Slots 0 to 2 are in use, so reading "1x" or " 1" loosely as 1 would clear a flag and show up
  // below. The last two names cover the index just past the end and a number too large for an int.
  for (int i = 0; i < 3; ++i) TakeFrom<TypeParam>();
  std::vector<bool> before = TypeParam::use();
  for (const std::string& name :
       std::vector<std::string>{"", "Choco", "1x", "-1", " 1", std::to_string(TypeParam::kSize), "99999999999999"})
    TypeParam::FreeSpace(name);
  EXPECT_EQ(TypeParam::use(), before);
}

TYPED_TEST(AnyPool, EraseFreesEverySlotAndParksMembersTopLevel) {
  GameObject& segment = this->w.world->CreateObject("Choco");
  GameObject* m = TakeFrom<TypeParam>();
  // Puts the member where a built segment would have it: active, and a child of something that
  // will be destroyed.
  m->transform().SetParent(&segment.transform());
  m->SetActive(true);
  TakeFrom<TypeParam>();
  // Has to come before the segment is destroyed. Destroying an object takes its children along, so
  // a member still attached would be lost.
  TypeParam::EraseEverything();
  for (bool used : TypeParam::use()) EXPECT_FALSE(used);
  EXPECT_EQ(m->parent(), nullptr);
  EXPECT_FALSE(m->activeSelf());
  this->w.world->Destroy(segment);
  // Destroy takes full effect only when a frame runs, so the reference to member 0 means something
  // only after it.
  this->w.Frame();
  EXPECT_TRUE(TypeParam::Slots().members[0]) << "a detached member outlives its old segment";
}

TYPED_TEST(AnyPool, EraseReplacesAMemberDestroyedWithItsSegment) {
  GameObject& segment = this->w.world->CreateObject("Choco");
  // Slots 0 to 4 all go with the segment, member 0 included, so a pool that copies member 0 to
  // make a new one has nothing to copy.
  for (int i = 0; i < 5; ++i) TakeFrom<TypeParam>()->transform().SetParent(&segment.transform());
  this->w.world->Destroy(segment);
  this->w.Frame();
  auto& s = TypeParam::Slots();
  // The slot is still there but its reference is empty, so code that walks the members has to
  // allow for that.
  ASSERT_FALSE(s.members[4]);
  TypeParam::EraseEverything();
  // Slice pieces are only rebuilt from a living member 0, which went with the segment.
  if constexpr (std::is_same_v<TypeParam, SlicesPoolManager>) {
    EXPECT_FALSE(s.members[4]);
    return;
  }
  ASSERT_TRUE(s.members[4]);
  EXPECT_EQ(s.members[4]->name(), "4");
  EXPECT_FALSE(s.members[4]->activeSelf());
  EXPECT_EQ(s.members[4]->parent(), nullptr);
  // Three is the number of shapes MakePool gives the template by default, so a bare new object
  // would fail here.
  EXPECT_EQ(s.members[4]->childCount(), 3u) << "a copy of the pool's piece";
  EXPECT_EQ(TakeFrom<TypeParam>(), s.members[0].get());
}

TYPED_TEST(AnyPool, ASecondPoolWarnsButStillFills) {
  // Must exist before the second pool is made, or its warning would be missed.
  log::Capture log;
  auto& second = MakePool<TypeParam>(*this->w.world, "Pool2");
  this->w.Frame();
  EXPECT_TRUE(log.Contains("Warning: multiple Pool2 (" + TypeParam::StaticClass().name + ") in scene!"));
  EXPECT_EQ(TypeParam::Instance(), this->pool);
  // The slots belong to the world and not to the pool object: Instance() stays with the first
  // pool, while the members now come from the second.
  EXPECT_EQ(TypeParam::Slots().members[0]->parent(), &second.gameObject());
}

TEST(PoolWorlds, EachWorldHasItsOwnSlots) {
  GameWorld first;
  MakePool<ChocoPoolManager>(*first.world, "ChocoPool");
  ChocoPoolManager::GetFreeElement();
  ChocoPoolManager::GetFreeElement();
  GameWorld second;
  // Static calls without a world go to the newest one, so from here on they mean `second`. The
  // first world's slots have to be named by passing it.
  EXPECT_TRUE(ChocoPoolManager::Slots().members.empty()) << "a new world starts with no members";
  MakePool<ChocoPoolManager>(*second.world, "ChocoPool");
  EXPECT_EQ(ChocoPoolManager::GetFreeElement()->name(), "0");
  EXPECT_TRUE(ChocoPoolManager::Slots(*first.world).use[1]);
  // With shared slots the take in the second world would have been the third and set this flag.
  EXPECT_FALSE(ChocoPoolManager::Slots(*first.world).use[2]);
}

TEST(PoolExhausted, CrumbsTilesAndSlicesHandOutSlotZeroAgain) {
  GameWorld w;
  MakePool<ChocoPoolManager>(*w.world, "ChocoPool");
  MakePool<TablePoolManager>(*w.world, "TablePool");
  for (int i = 0; i < ChocoPoolManager::kSize; ++i) ChocoPoolManager::GetFreeElement();
  for (int i = 0; i < TablePoolManager::kSize; ++i) TablePoolManager::GetFreeElement();
  // The pool wraps to member 0 though it is still in use, so the caller gets an object and not
  // null, and two users may hold the same one.
  EXPECT_EQ(ChocoPoolManager::GetFreeElement(), ChocoPoolManager::chocos()[0].get());
  EXPECT_TRUE(ChocoPoolManager::use()[0]);
  EXPECT_EQ(TablePoolManager::GetFreeElement(), TablePoolManager::tables()[0].get());
}

TEST(PoolExhausted, PlatformsHandOutANewEmptyObjectInNoSlot) {
  GameWorld w;
  MakePool<ChocoPlatformManager>(*w.world, "PlatformPool");
  for (int i = 0; i < ChocoPlatformManager::kSize; ++i) ChocoPlatformManager::GetFreeElement();
  // With no slot, the extra object also has no number for a name that could free one. It lacks the
  // template's children as well, so callers can't count on finding any.
  GameObject* extra = ChocoPlatformManager::GetFreeElement();
  ASSERT_NE(extra, nullptr);
  EXPECT_EQ(extra->childCount(), 0u);
  EXPECT_TRUE(extra->components().empty());
  for (const auto& m : ChocoPlatformManager::chocos()) EXPECT_NE(m.get(), extra);
  for (bool used : ChocoPlatformManager::use()) EXPECT_TRUE(used);
}

TEST(SlicePool, SwitchesOnTheAskedShapeAndLeavesTheOthers) {
  GameWorld w;
  MakePool<SlicesPoolManager>(*w.world, "SlicesPool");
  GameObject* piece = SlicesPoolManager::GetFreeElement(1);
  EXPECT_EQ(piece->name(), "0");
  // Frees only the flag, so the next take returns the same piece with shape 1 still switched on.
  SlicesPoolManager::FreeSpace("0");
  piece = SlicesPoolManager::GetFreeElement(2);
  EXPECT_TRUE(piece->GetChild(2)->activeSelf());
  EXPECT_TRUE(piece->GetChild(1)->activeSelf()) << "left as an earlier use made it";
  EXPECT_FALSE(piece->GetChild(0)->activeSelf());
  EXPECT_NE(SlicesPoolManager::GetFreeElement(9), nullptr) << "a shape it lacks shows nothing";
}

// A bar still standing when a run ends gives its slices back with their shapes on; the next
// course must show one shape per slice (and crumbs read the colour of the one shown).
TEST(SlicePool, EraseParksSlicesWithTheirShapesOff) {
  GameWorld w;
  MakePool<SlicesPoolManager>(*w.world, "SlicesPool");
  GameObject& segment = w.world->CreateObject("Choco");
  for (int i = 0; i < 4; ++i) {
    GameObject* piece = SlicesPoolManager::GetFreeElement(i % 3);
    piece->transform().SetParent(&segment.transform());
    piece->SetActive(true);
  }
  SlicesPoolManager::EraseEverything();
  for (const Ref<GameObject>& m : SlicesPoolManager::chocos())
    for (std::size_t i = 0; i < m->childCount(); ++i) EXPECT_FALSE(m->GetChild(i)->activeSelf()) << m->name();
  for (int i = 0; i < 4; ++i) {
    GameObject* piece = SlicesPoolManager::GetFreeElement(1);
    for (std::size_t c = 0; c < piece->childCount(); ++c) EXPECT_EQ(piece->GetChild(c)->activeSelf(), c == 1);
  }
}

TEST(WafflePool, RegistersAtCreationAndFillsAtItsFirstFrame) {
  GameWorld w;
  WafflePoolManager& pool = MakePool<WafflePoolManager>(*w.world, "WafflePool");
  EXPECT_EQ(WafflePoolManager::Instance(), &pool);
  EXPECT_TRUE(WafflePoolManager::waffles().empty());
  // Null is a real result for this pool before its first frame, unlike a full pool of crumbs or
  // tiles.
  EXPECT_EQ(WafflePoolManager::GetFreeElement(), nullptr) << "nothing to hand out yet";
  w.Frame();
  EXPECT_EQ(WafflePoolManager::waffles().size(), 240u);
  EXPECT_EQ(WafflePoolManager::GetFreeElement()->name(), "0");
}

TEST(PoolErase, RebuildsFromTheTemplateWhenMemberZeroIsGone) {
  GameWorld w;
  MakePool<TablePoolManager>(*w.world, "TablePool");
  GameObject& ground = w.world->CreateObject("GroundContainer");
  // Tile 0 moves under the ground and is destroyed with it, so the erase has no member 0 to copy
  // and must go back to the template.
  TablePoolManager::GetFreeElement()->transform().SetParent(&ground.transform());
  w.world->Destroy(ground);
  w.Frame();
  TablePoolManager::EraseEverything();
  ASSERT_TRUE(TablePoolManager::tables()[0]);
  EXPECT_EQ(TablePoolManager::tables()[0]->name(), "0");
  EXPECT_EQ(TablePoolManager::tables()[0]->parent(), nullptr);
  EXPECT_FALSE(TablePoolManager::tables()[0]->activeSelf());
}

}  // namespace
}  // namespace sb::test
