#pragma once

#include "settings.h"

#include <gst/gst.h>

// The audio filter chain playbin runs: a ten-band equalizer with preamp,
// the bass booster as an extra low shelf, and 3D widening when configured.
class Effects
{
public:
    Effects(bool bassBooster, bool audio3d);
    ~Effects();
    Effects(const Effects&) = delete;
    Effects& operator=(const Effects&) = delete;

    // Null when an element is missing; playback then runs without effects.
    GstElement* bin() const { return m_bin; }
    // Applies the equalizer; gains beyond the filters' range are clamped,
    // NaN and infinity count as 0 dB.
    void apply(const EqualizerState& equalizer);

private:
    GstElement* m_bin = nullptr;
    GstElement* m_equalizer = nullptr;
    GstElement* m_preamp = nullptr;
    bool m_bassBooster = false;
    int m_bandCount = 0;
};
