#pragma once

#include "score.h"

#include <vector>

// Mono samples in -1..1: a plucked-string melody over a soft bass, with a
// little room reverb and a fade at the end.
std::vector<float> renderSong(const Score& score, int rate);
