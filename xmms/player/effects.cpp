/*
 * Builds the filter bin for playbin and turns equalizer settings into element properties. Audio
 * runs through a converter, the equalizer and the preamp, then, with 3D on, through a stereo
 * widener between two more converters. The constructor either completes the whole chain or leaves
 * the bin null, and apply() then does nothing. The object holds its own reference to the bin,
 * while the equalizer and preamp pointers are borrowed from it.
 */
#include "effects.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Indexed like EqualizerState::bands, so both must keep the same order and length.
constexpr double bandHz[10] = {60, 170, 310, 600, 1000, 3000, 6000, 12000, 14000, 16000};
constexpr double bassBoostHz = 150;
constexpr double bassBoostDb = 8;
constexpr double audio3dWidth = 0.5;
// equalizer-nbands' band gain range.
constexpr double minGainDb = -24;
constexpr double maxGainDb = 12;
// 20 dB is a factor of 10, the most the volume element accepts.
constexpr double maxPreampDb = 20;
// Band type values of equalizer-nbands.
constexpr int peakBand = 0;
constexpr int lowShelfBand = 1;

// The index must lie below the element's current num-bands, or no child is found and nothing is
// set. Width follows frequency: 1000 Hz gets 700 Hz.
void setBand(GstElement* equalizer, int index, double hz, double gainDb, int type)
{
    GObject* band = gst_child_proxy_get_child_by_index(GST_CHILD_PROXY(equalizer), guint(index));
    if (!band)
        return;
    // About an octave wide: neighbours overlap a little, a tone stays in one band.
    g_object_set(band, "freq", hz, "bandwidth", hz * 0.7, "type", type, "gain", gainDb, nullptr);
    g_object_unref(band);
}

GstElement* make(const char* factory)
{
    GstElement* element = gst_element_factory_make(factory, nullptr);
    if (!element)
        g_printerr("xmms: GStreamer element %s is missing, playing without effects\n", factory);
    return element;
}

}

Effects::Effects(bool bassBooster, bool audio3d)
{
    // playbin converts after the filter itself; only stereo needs its own
    // converters, as it takes S16LE two-channel audio alone.
    GstElement* convertIn = make("audioconvert");
    m_equalizer = make("equalizer-nbands");
    m_preamp = make("volume");
    GstElement* toStereo = audio3d ? make("audioconvert") : nullptr;
    GstElement* widen = audio3d ? make("stereo") : nullptr;
    GstElement* fromStereo = audio3d ? make("audioconvert") : nullptr;
    if (!convertIn || !m_equalizer || !m_preamp || (audio3d && (!toStereo || !widen || !fromStereo))) {
        // New elements carry a floating reference; sinking it first turns it into an owned one
        // that the unref can release.
        for (GstElement* e : {convertIn, m_equalizer, m_preamp, toStereo, widen, fromStereo})
            if (e)
                gst_object_unref(gst_object_ref_sink(e));
        m_equalizer = m_preamp = nullptr;
        return;
    }
    m_bassBooster = bassBooster;

    m_bin = gst_bin_new("effects");
    // Takes ownership, so the bin outlives playbin's use of it until the destructor lets go.
    gst_object_ref_sink(m_bin);
    gst_bin_add_many(GST_BIN(m_bin), convertIn, m_equalizer, m_preamp, nullptr);
    gst_element_link_many(convertIn, m_equalizer, m_preamp, nullptr);
    GstElement* last = m_preamp;
    if (audio3d) {
        g_object_set(widen, "active", TRUE, "stereo", audio3dWidth, nullptr);
        gst_bin_add_many(GST_BIN(m_bin), toStereo, widen, fromStereo, nullptr);
        gst_element_link_many(m_preamp, toStereo, widen, fromStereo, nullptr);
        last = fromStereo;
    }
    // The bin needs pads of its own to be linked from outside; these ghost pads forward to the two
    // ends of the chain.
    GstPad* sink = gst_element_get_static_pad(convertIn, "sink");
    GstPad* src = gst_element_get_static_pad(last, "src");
    gst_element_add_pad(m_bin, gst_ghost_pad_new("sink", sink));
    gst_element_add_pad(m_bin, gst_ghost_pad_new("src", src));
    gst_object_unref(sink);
    gst_object_unref(src);
}

Effects::~Effects()
{
    if (m_bin)
        gst_object_unref(m_bin);
}

void Effects::apply(const EqualizerState& equalizer)
{
    if (!m_bin)
        return;
    // Every band costs a filter pass even at 0 dB: run only those that act.
    struct Band
    {
        double hz;
        double gainDb;
        int type;
    };
    std::vector<Band> bands;
    // With the equalizer off the loop collects nothing, but the bass booster below still applies.
    for (int i = 0; i < 10 && equalizer.active; ++i) {
        // finiteGain() must come before the clamp, which would let NaN through. A gain of -30
        // becomes -24, and 20 becomes 12.
        const double gain = std::clamp(double(finiteGain(equalizer.bands[i])), minGainDb, maxGainDb);
        if (gain != 0.0)
            bands.push_back({bandHz[i], gain, peakBand});
    }
    if (m_bassBooster)
        bands.push_back({bassBoostHz, bassBoostDb, lowShelfBand});
    // With no band at all, one flat band lets the element pass audio through.
    if (bands.empty())
        bands.push_back({bandHz[0], 0.0, peakBand});
    // Must precede setBand(), which needs the children to exist. Three non-zero gains plus the
    // booster make 4 bands; an unchanged count leaves the property alone.
    if (int(bands.size()) != m_bandCount) {
        m_bandCount = int(bands.size());
        g_object_set(m_equalizer, "num-bands", m_bandCount, nullptr);
    }
    // Rewrites all slots, since a slot has no fixed frequency: when one gain drops to 0, the later
    // bands move down.
    for (int i = 0; i < m_bandCount; ++i)
        setBand(m_equalizer, i, bands[i].hz, bands[i].gainDb, bands[i].type);
    // Decibels become a linear factor: -20 dB gives 0.1, 0 dB gives 1.0, and a switched-off
    // equalizer also gives 1.0.
    const double preampDb = equalizer.active ? std::clamp(double(finiteGain(equalizer.preamp)), -maxPreampDb, maxPreampDb) : 0.0;
    g_object_set(m_preamp, "volume", std::pow(10.0, preampDb / 20.0), nullptr);
}
