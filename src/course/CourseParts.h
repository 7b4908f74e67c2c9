#pragma once
// What the course is built from: the templates its builders copy, the colours they paint with and
// the cut sounds whose counts pick a segment's track. The run controller's scene entry carries
// them (it derives from this), so stored scenes keep their field names.
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

namespace sb {

struct CourseParts {
  Ref<GameObject> vibroObject;
  Ref<GameObject> oreoTemplate, lollipopTemplate, waffleTemplate, chupaTemplate, kinderTemplate;
  Ref<GameObject> marmeladPlatformTemplate, wallTemplate, cutterTemplate, chocoSliceObject, nutTemplate;
  Ref<GameObject> chupaParticleTemplate, kinderParticleTemplate, nutPart;
  Ref<GameObject> groundContainer;
  std::vector<Color> ChocoColorsHandler, ChupaColorsHandler, MarmColorsHandler, nutColor;
  Color raisinColor;
  std::vector<AudioClipPtr> chocoCutSounds, chupaCutSounds, waffleCutSounds, marmCutSounds, kinderCutSounds;
};

}  // namespace sb
