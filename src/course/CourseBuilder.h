#pragma once
// The course ahead of the knife: its list of segments, the creator marker above them and the
// ground column beside them, and the generator and segment builders that extend it. The run
// controller owns one and binds it to its course parts at Awake.
//
// Each call of CreateEnemies adds the next segment on top of the course, then moves the creator
// marker above it and extends the ground column. The random draws of each builder are made in a
// fixed order, so one seed always builds the same course.
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/render/PropertyBlock.h"

namespace sb {

struct CourseParts;
struct Level;
class MeshRenderer;
class World;

class CourseBuilder {
 public:
  // What the generator reads of the run at each call.
  struct RunState {
    bool isGame = false;    // a level is played (else the menu's knife flies)
    bool isFinish = false;  // the finish bag is placed: the course is complete
    float knifeY = 0;
    const Level* level = nullptr;  // the chances of each kind of segment
  };

  // The segments bottom to top (a choco bar is two entries: its cutters, then the bar), then
  // the finish bag once placed.
  std::vector<Ref<GameObject>> objectList;
  Ref<GameObject> creator;  // the marker whose trigger asks for the next segment
  float groundTopY = -100;  // the top tile of the ground column; below -50 before the first
  bool isWallSpawned = false;
  float wallBwChance = 0;  // the chance that a wall follows a sweet

  CourseBuilder() = default;
  // A copy builds nothing until bound again (its owner binds at Awake).
  CourseBuilder(const CourseBuilder& other);
  CourseBuilder& operator=(const CourseBuilder& other);

  void Bind(World& world, const CourseParts& parts);

  // The next segment on top of the course (the menu run's three bars at once).
  void CreateEnemies(const RunState& run);
  // A wall on top of the course, where a level starts.
  void CreateFirstWall();

 private:
  void CreateChoco(float y);
  void CreateMarmelad(float y);
  void CreateWaffle(float y);
  void CreateKinder(float y);
  void CreateChupa(float y);
  void CreateOreo(float y);
  void CreateLollipop(float y);
  void CreateWall(float y);
  void CreateGround(float y);
  // Reads the renderer's overrides into propBlock_, sets "_Color", writes them back.
  void PaintRenderer(MeshRenderer* renderer, Color c);
  // What can follow the top of the course, in the order of the height table's columns.
  enum class Segment { Wall, Choco, Waffle, Kinder, Chupa, Marmelad, Oreo, Lollipop };
  // The height a new segment of `kind` starts from, measured from the course's last entry;
  // false when that entry's name is not a segment the generator knows.
  static bool NextHeight(const GameObject& last, Segment kind, float& y);
  // Builds `kind` on top of the last entry of objectList, when the height table allows it.
  void BuildOnTop(Segment kind);
  // The five stacks share one pattern; their layouts are in CourseBuilder.cpp.
  struct StackLayout;
  void BuildStack(const StackLayout& layout, float y);

  World* world_ = nullptr;
  const CourseParts* parts_ = nullptr;
  PropertyBlock propBlock_;
  friend class CourseBuilderTest;
};

}  // namespace sb
