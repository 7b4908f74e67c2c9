#pragma once
// The reward shown at a finish. At its first frame every chocolate-design model among the
// rewards (tagged "OpenChocoSlice") takes one of the course's chocolate colours.
#include "platform/core/Component.h"
#include "platform/core/Reflection.h"

namespace sb {

class DiscoverScript : public Component {
  SB_COMPONENT(DiscoverScript)
 public:
  void Start() override;
};

}  // namespace sb
