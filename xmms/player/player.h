#pragma once

#include "effects.h"
#include "playlist.h"
#include "scanner.h"
#include "settings.h"

#include <gst/gst.h>

#include <memory>
#include <string>

// The engine's state and its playbin: every remote call lands on one of
// these members and is answered from the state kept here.
class Player
{
public:
    // Needs playbin: check hasPlaybin() first.
    Player(const EngineSettings& settings, GstElement* sink);
    static bool hasPlaybin();
    ~Player();
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    Playlist& playlist() { return m_playlist; }
    bool playlistChanged() const { return m_playlistChanged; }
    // Starts the background scan of every entry; call after loading.
    void scanAll();

    void play();
    void pause();
    void stop();
    void next();
    void prev();
    void setPosition(int pos);
    void jumpTo(int ms);

    bool isPlaying() const { return m_state != State::Stopped; }
    bool isPaused() const { return m_state == State::Paused; }
    int outputTime() const;
    int position() const { return m_playlist.contains(m_pos) ? m_pos : 0; }
    int length(int pos) const { return m_playlist.duration(pos); }
    void info(int& rate, int& freq, int& nch);

    void toggleShuffle() { m_playlist.setShuffle(!m_playlist.shuffle(), position()); }
    bool isRepeat() const { return m_repeat; }
    void toggleRepeat() { m_repeat = !m_repeat; }

    int volume() const { return m_volume; }
    void setVolume(int v);

    const EqualizerState& equalizer() const { return m_equalizer; }
    void setEqualizer(const EqualizerState& equalizer);

    void add(const std::string& entries);
    void remove(int pos);
    void clear();

private:
    enum class State { Stopped, Playing, Paused };

    void start(int pos);
    void halt();
    void advance(int pos);
    void afterSongEnd();
    void onPrerolled();
    void updateDuration();
    void onTags(GstTagList* tags);
    static gboolean onBus(GstBus*, GstMessage* message, gpointer self);

    GstElement* m_playbin = nullptr;
    GstElement* m_sink = nullptr;
    guint m_busWatch = 0;
    std::unique_ptr<Effects> m_effects;
    std::unique_ptr<Scanner> m_scanner;
    Playlist m_playlist;
    bool m_playlistChanged = false;

    State m_state = State::Stopped;
    int m_pos = 0;
    bool m_repeat = false;
    int m_volume = 100;
    EqualizerState m_equalizer;

    // Of the song now loaded.
    guint32 m_songSeqnum = 0;
    bool m_prerolled = false;
    int m_pendingSeekMs = -1;
    int m_bitrate = 0;
    int m_nominalBitrate = 0;
    int m_freq = 0;
    int m_nch = 0;
    // Songs that failed in a row: once all have, playback stops.
    int m_failures = 0;
};
