/*
 * Holds the one shared instance, built on the first ins() call.
 */
#include "box_pushing/data_config.h"

namespace mg::pushbox {

DataConfig& DataConfig::ins() {
  static DataConfig instance;
  return instance;
}

}  // namespace mg::pushbox
