#pragma once

#include <array>
#include <cmath>
#include <string>

struct EqualizerState
{
    bool active = false;
    float preamp = 0.0f;
    std::array<float, 10> bands{};
};

// A gain the filters and the file can use: NaN or infinity counts as 0 dB.
inline float finiteGain(float db)
{
    return std::isfinite(db) ? db : 0.0f;
}

// What the engine takes from ~/.xmms/config at start.
struct EngineSettings
{
    EqualizerState equalizer;
    bool bassBooster = false;
    bool audio3d = false;
};

EngineSettings loadSettings(const std::string& configPath);
// Rewrites only the equalizer keys of group "xmms"; the rest of the file stays.
void saveEqualizer(const std::string& configPath, const EqualizerState& equalizer);
