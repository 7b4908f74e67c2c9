#pragma once
// Per-object overrides of material properties: a renderer draws with the block's "_Color" when it
// has one, without copying its shared material. Read a renderer's block, change it, write it back.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Math.h"

namespace sb {

class PropertyBlock {
 public:
  void SetColor(std::string_view property, Color c);
  // The override; transparent black when the block does not set this property.
  Color GetColor(std::string_view property) const;
  bool HasColor(std::string_view property) const;
  bool empty() const { return colors_.empty(); }
  void Clear() { colors_.clear(); }

 private:
  std::vector<std::pair<std::string, Color>> colors_;
};

}  // namespace sb
