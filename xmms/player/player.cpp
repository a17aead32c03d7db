/*
 * Drives one playbin through the states Stopped, Playing and Paused and walks it along the
 * playlist. Commands and song ends meet in start(), which first calls halt() to wipe all that
 * belonged to the previous song. Bus messages then report progress: preroll allows seeking, tags
 * fill in titles and bit rates, and an end or error moves on through afterSongEnd(). Jumps that
 * arrive before preroll wait in m_pendingSeekMs. The scanner fills in durations and titles
 * alongside playback.
 */
#include "player.h"

#include <gst/audio/streamvolume.h>

#include <algorithm>

#include <sys/stat.h>

namespace {

// playbin's "flags": audio only, volume applied in software.
constexpr guint playAudio = 0x2;
constexpr guint playSoftVolume = 0x10;

int toMs(gint64 t)
{
    return int(t / GST_MSECOND);
}

// Average bit rate over the whole file, for formats that report none.
int averageBitrate(const std::string& uri, int durationMs)
{
    // An unknown duration gives 0 and also keeps the division below from dividing by zero.
    if (durationMs <= 0)
        return 0;
    // Null for anything but a file URI, so streams get 0.
    gchar* file = g_filename_from_uri(uri.c_str(), nullptr, nullptr);
    struct stat st;
    const bool found = file && stat(file, &st) == 0;
    g_free(file);
    // Bytes times 8 bits times 1000 ms: 4,000,000 bytes over 250,000 ms give 128,000 bits per
    // second.
    return found ? int(double(st.st_size) * 8000.0 / durationMs) : 0;
}

}

bool Player::hasPlaybin()
{
    GstElementFactory* factory = gst_element_factory_find("playbin");
    if (factory)
        gst_object_unref(factory);
    return factory != nullptr;
}

Player::Player(const EngineSettings& settings, GstElement* sink)
    : m_equalizer(settings.equalizer)
{
    m_playbin = gst_element_factory_make("playbin", "xmms");
    g_object_set(m_playbin, "flags", playAudio | playSoftVolume, nullptr);
    if (sink) {
        // A reference of its own, besides playbin's, as outputTime() queries the sink directly.
        m_sink = GST_ELEMENT(gst_object_ref(sink));
        g_object_set(m_playbin, "audio-sink", sink, nullptr);
    }
    m_effects = std::make_unique<Effects>(settings.bassBooster, settings.audio3d);
    if (m_effects->bin())
        g_object_set(m_playbin, "audio-filter", m_effects->bin(), nullptr);
    m_effects->apply(m_equalizer);
    setVolume(m_volume);

    GstBus* bus = gst_element_get_bus(m_playbin);
    // The watch calls onBus() from the main loop, not from GStreamer's streaming threads.
    m_busWatch = gst_bus_add_watch(bus, onBus, this);
    gst_object_unref(bus);

    // Results are matched by URI, not index, because entries may have moved since the scan was
    // asked for. A duration of 0 leaves the known one in place.
    m_scanner = std::make_unique<Scanner>([this](const std::string& uri, int ms, const std::string& artist,
                                                 const std::string& title) {
        if (ms > 0)
            m_playlist.setDuration(uri, ms);
        m_playlist.setTags(uri, artist, title);
    });
}

Player::~Player()
{
    // The scanner's callback writes to m_playlist, so it has to go before the rest is taken down.
    m_scanner.reset();
    gst_element_set_state(m_playbin, GST_STATE_NULL);
    // Without this the watch could still call onBus() with a destroyed player.
    g_source_remove(m_busWatch);
    gst_object_unref(m_playbin);
    if (m_sink)
        gst_object_unref(m_sink);
}

void Player::scanAll()
{
    for (int i = 0; i < m_playlist.size(); ++i)
        m_scanner->scan(m_playlist.uri(i));
}

void Player::play()
{
    // Resuming keeps the song and its place; from Stopped the current entry starts afresh. While
    // Playing, the call changes nothing.
    if (m_state == State::Paused) {
        gst_element_set_state(m_playbin, GST_STATE_PLAYING);
        m_state = State::Playing;
    } else if (m_state == State::Stopped && m_playlist.size() > 0) {
        m_failures = 0;
        start(position());
    }
}

void Player::pause()
{
    if (m_state == State::Playing) {
        gst_element_set_state(m_playbin, GST_STATE_PAUSED);
        m_state = State::Paused;
    } else if (m_state == State::Paused) {
        // A second pause resumes.
        play();
    }
}

void Player::stop()
{
    if (m_state == State::Stopped)
        return;
    halt();
    m_state = State::Stopped;
}

void Player::next()
{
    // A negative result means there is nowhere to go, and the current song carries on.
    const int n = m_playlist.next(position(), m_repeat);
    if (n >= 0)
        advance(n);
}

void Player::prev()
{
    const int n = m_playlist.prev(position(), m_repeat);
    if (n >= 0)
        advance(n);
}

void Player::setPosition(int pos)
{
    if (m_playlist.contains(pos))
        advance(pos);
}

// Starts the new song at once if isPlaying() holds; otherwise just the position moves. A step
// chosen by the user also clears the count of failed songs.
void Player::advance(int pos)
{
    m_pos = pos;
    if (isPlaying()) {
        m_failures = 0;
        start(pos);
    }
}

void Player::jumpTo(int ms)
{
    if (m_state == State::Stopped)
        return;
    ms = std::max(ms, 0);
    // The pipeline cannot seek before preroll. The target is kept for onPrerolled(), and a later
    // jump replaces an earlier one.
    if (!m_prerolled) {
        m_pendingSeekMs = ms;
        return;
    }
    // Flushing makes the jump audible at once; KEY_UNIT may land on a nearby key frame instead of
    // the exact time.
    gst_element_seek_simple(m_playbin, GST_FORMAT_TIME, GstSeekFlags(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_KEY_UNIT),
                            gint64(ms) * GST_MSECOND);
}

int Player::outputTime() const
{
    if (m_state == State::Stopped)
        return 0;
    // Reports the place about to be reached, so the time does not fall back to 0 while the jump
    // waits.
    if (m_pendingSeekMs >= 0)
        return m_pendingSeekMs;
    gint64 t = 0;
    // The sink answers directly, without the walk through playbin's bins.
    GstElement* source = m_sink ? m_sink : m_playbin;
    return m_prerolled && gst_element_query_position(source, GST_FORMAT_TIME, &t) ? toMs(t) : 0;
}

void Player::info(int& rate, int& freq, int& nch)
{
    rate = freq = nch = 0;
    if (m_state == State::Stopped || !m_prerolled)
        return;
    // Read once per song, as halt() resets it; while no caps are there yet, the next call tries
    // again.
    if (m_freq == 0) {
        GstPad* pad = nullptr;
        // The signal hands over a reference to the pad, released below.
        g_signal_emit_by_name(m_playbin, "get-audio-pad", 0, &pad);
        GstCaps* caps = pad ? gst_pad_get_current_caps(pad) : nullptr;
        if (caps && gst_caps_get_size(caps) > 0) {
            const GstStructure* s = gst_caps_get_structure(caps, 0);
            gst_structure_get_int(s, "rate", &m_freq);
            gst_structure_get_int(s, "channels", &m_nch);
        }
        if (caps)
            gst_caps_unref(caps);
        if (pad)
            gst_object_unref(pad);
    }
    // The current bit rate wins over the nominal one. With neither, the file average is stored in
    // m_bitrate to spare further stat calls, until a tag replaces it.
    rate = m_bitrate ? m_bitrate : m_nominalBitrate;
    if (rate == 0)
        rate = m_bitrate = averageBitrate(m_playlist.uri(m_pos), m_playlist.duration(m_pos));
    freq = m_freq;
    nch = m_nch;
}

void Player::setVolume(int v)
{
    // The cubic scale suits hearing: 50 becomes 0.5, which is a linear gain of 0.125.
    m_volume = std::clamp(v, 0, 100);
    gst_stream_volume_set_volume(GST_STREAM_VOLUME(m_playbin), GST_STREAM_VOLUME_FORMAT_CUBIC, m_volume / 100.0);
}

void Player::setEqualizer(const EqualizerState& equalizer)
{
    // Kept as given, while clamping happens in the filters: a band set to 15 dB reads back as 15
    // but runs at 12.
    m_equalizer = equalizer;
    m_effects->apply(m_equalizer);
}

void Player::add(const std::string& entries)
{
    // A trailing separator yields an empty last part, skipped below: "a", CR LF, "b", CR LF gives
    // three parts and two entries.
    gchar** parts = g_strsplit(entries.c_str(), "\r\n", -1);
    for (gchar** part = parts; *part; ++part) {
        g_strstrip(*part);
        if (!**part)
            continue;
        m_playlist.add(*part, position());
        // Relies on the entry just added being the last one.
        m_scanner->scan(m_playlist.uri(m_playlist.size() - 1));
        m_playlistChanged = true;
    }
    g_strfreev(parts);
}

void Player::remove(int pos)
{
    if (!m_playlist.contains(pos))
        return;
    // Stop while the position still refers to the song being played.
    if (pos == m_pos)
        stop();
    m_playlist.remove(pos);
    // Keeps the same song current: with 5 current, removing 2 makes it 4.
    if (pos < m_pos)
        --m_pos;
    // Removing the last entry while it is current steps back by one; an empty list leaves 0.
    m_pos = std::clamp(m_pos, 0, std::max(m_playlist.size() - 1, 0));
    m_playlistChanged = true;
}

void Player::clear()
{
    stop();
    m_playlist.clear();
    m_pos = 0;
    m_playlistChanged = true;
}

void Player::start(int pos)
{
    halt();
    m_pos = pos;
    m_state = State::Playing;
    // Taken after halt() and before playback starts, so messages with a lower number can be told
    // apart as belonging to an earlier song.
    m_songSeqnum = gst_util_seqnum_next();
    const std::string uri = m_playlist.uri(pos);
    g_object_set(m_playbin, "uri", uri.c_str(), nullptr);
    gst_element_set_state(m_playbin, GST_STATE_PLAYING);
}

void Player::halt()
{
    // READY rather than NULL keeps the sink open between songs.
    gst_element_set_state(m_playbin, GST_STATE_READY);
    // Messages of the song just left must not act on the next one.
    GstBus* bus = gst_element_get_bus(m_playbin);
    // Turning flushing on discards the queued messages; turning it off lets the bus accept new
    // ones.
    gst_bus_set_flushing(bus, TRUE);
    gst_bus_set_flushing(bus, FALSE);
    gst_object_unref(bus);
    m_prerolled = false;
    // -1 stands for no waiting jump, since 0 is a valid target.
    m_pendingSeekMs = -1;
    m_bitrate = m_nominalBitrate = m_freq = m_nch = 0;
}

void Player::afterSongEnd()
{
    const int n = m_playlist.next(m_pos, m_repeat);
    // Stops at the end of the list, or once as many songs have failed in a row as the list holds.
    // With repeat on and 3 unplayable entries, the third failure ends it instead of looping
    // forever.
    if (n < 0 || m_failures >= m_playlist.size())
        stop();
    else
        start(n);
}

void Player::updateDuration()
{
    gint64 duration = 0;
    if (gst_element_query_duration(m_playbin, GST_FORMAT_TIME, &duration) && duration > 0)
        m_playlist.setDuration(m_playlist.uri(m_pos), toMs(duration));
}

void Player::onPrerolled()
{
    updateDuration();
    // A flushing seek brings another ASYNC_DONE; the work below is for the first one of a song.
    if (m_prerolled)
        return;
    // Must be set before jumpTo(), which would otherwise store the target again instead of
    // seeking.
    m_prerolled = true;
    m_failures = 0;
    if (m_pendingSeekMs >= 0) {
        const int ms = m_pendingSeekMs;
        m_pendingSeekMs = -1;
        jumpTo(ms);
    }
}

void Player::onTags(GstTagList* tags)
{
    guint bitrate = 0;
    // Tags arrive several times during a song; one without a bit rate, or with 0, leaves the last
    // value standing.
    if (gst_tag_list_get_uint(tags, GST_TAG_BITRATE, &bitrate) && bitrate > 0)
        m_bitrate = int(bitrate);
    if (gst_tag_list_get_uint(tags, GST_TAG_NOMINAL_BITRATE, &bitrate) && bitrate > 0)
        m_nominalBitrate = int(bitrate);
    std::string artist;
    std::string title;
    readTitleTags(tags, artist, title);
    m_playlist.setTags(m_playlist.uri(m_pos), artist, title);
}

gboolean Player::onBus(GstBus*, GstMessage* message, gpointer self)
{
    auto* player = static_cast<Player*>(self);
    // Streaming threads of the song just left may still have spoken.
    if (player->m_state == State::Stopped || gst_message_get_seqnum(message) < player->m_songSeqnum)
        return TRUE;
    switch (GST_MESSAGE_TYPE(message)) {
    case GST_MESSAGE_EOS:
        player->afterSongEnd();
        break;
    case GST_MESSAGE_ERROR: {
        GError* error = nullptr;
        gst_message_parse_error(message, &error, nullptr);
        const int pos = player->m_pos;
        g_printerr("xmms: skipping %s: %s\n",
                   player->m_playlist.contains(pos) ? player->m_playlist.entry(pos).c_str() : "?",
                   error ? error->message : "unplayable");
        g_clear_error(&error);
        // Counted before afterSongEnd(), which compares it with the list size; a song that
        // prerolls sets it back to 0.
        ++player->m_failures;
        // READY can keep a failed decoder's pads in error; NULL resets them.
        gst_element_set_state(player->m_playbin, GST_STATE_NULL);
        player->afterSongEnd();
        break;
    }
    case GST_MESSAGE_ASYNC_DONE:
        player->onPrerolled();
        break;
    case GST_MESSAGE_DURATION_CHANGED:
        player->updateDuration();
        break;
    case GST_MESSAGE_TAG: {
        GstTagList* tags = nullptr;
        // Hands over a tag list that has to be released here.
        gst_message_parse_tag(message, &tags);
        player->onTags(tags);
        gst_tag_list_unref(tags);
        break;
    }
    default:
        break;
    }
    // TRUE keeps the watch installed for further messages.
    return TRUE;
}
