// Sound cues as tables of tones, so each program lists its cues once.
#pragma once

#include <span>

#include "shared/console/console.h"

namespace kesto {

struct ToneStep {
  double hertz = 0;
  double ticks = 0;  // of the PC timer, 18.2 a second
};

using Sound = std::span<const ToneStep>;

inline void play(Console& console, Sound sound) {
  for (const ToneStep& step : sound) console.tone(step.hertz, step.ticks);
}

}  // namespace kesto
