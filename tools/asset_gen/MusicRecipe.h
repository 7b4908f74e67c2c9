#pragma once
// The game's music: a light loop of eight bars (marimba tune, soft chords, round bass, a soft
// kick and shaker) whose end runs straight into its start, so it plays on without a seam.
#include "Signal.h"

namespace sb::gen {

Signal MusicLoop();
// Its integrated loudness against the effects' common level, in LU.
inline constexpr float kMusicBoost = -7.f;
// Its true-peak ceiling, dBTP: an effect's peak (-2 dBTP) with the music under it stays below
// the session's -1 dBTP.
inline constexpr float kMusicPeak = -16.f;

}  // namespace sb::gen
