#include "fruit_merge/install_fruit_merge.h"

namespace mg {

void InstallFruitMerge(Engine&) {}

}  // namespace mg
