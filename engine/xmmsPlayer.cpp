/*
 * Drives the engine by remote calls and turns its polled state into signals. A status timer calls
 * updateStatus, which compares the engine's paused and playing flags with the last known ones,
 * emits a signal on a change and switches a second timer whose ticks become timeout. The other
 * methods mostly pass straight through with this object's signals blocked, so receivers learn of a
 * change at a later poll. Playlist details are kept in a copy that playlistUpdate rebuilds and
 * playlistUpdateInfo completes.
 */
#include "xmmsPlayer.h"

#include "kconfig.h"
#include "xmmsctrl.h"

#include <QDebug>
#include <QDir>
#include <QSignalBlocker>
#include <QThread>
#include <QTimerEvent>

#include <glib.h>

#include <algorithm>
#include <cstdlib>

// Points at the XMMSPlayer made last; a destructor clears it only if it still points at the object
// being destroyed.
XMMSPlayer* _xmmsplayer_instance = nullptr;

namespace {

constexpr gint session = 0;
// Both are milliseconds for startTimer: the engine is polled twice a second, and timeout comes
// once a second.
constexpr int statusInterval = 500;
constexpr int playInterval = 1000;

// Zero would divide by zero when reading the volume back, a negative value
// would turn the volume bar upside down.
int usableMaximum(int v)
{
    if (v > 0)
        return v;
    qDebug("XMMSPlayer: MaximumVolume %d is not usable, using %d", v, XMMSPlayer::defaultMaximumVolume);
    return XMMSPlayer::defaultMaximumVolume;
}

// Takes ownership of a string the remote library allocated.
QByteArray takeEngineString(gchar* s)
{
    // QByteArray copies the text and makes an empty array of a null pointer, and g_free accepts
    // null, so a missing string needs no check.
    QByteArray bytes(s);
    g_free(s);
    return bytes;
}

}

XMMSPlayer::XMMSPlayer(QObject* parent, const char* name)
    : QObject(parent)
    , m_running(false)
    , m_statusTimer(-1)
    , m_playTimer(-1)
    , m_playing(false)
    , m_paused(false)
    , m_maxVolume(defaultMaximumVolume)
    , m_totalTime(0)
{
    if (name)
        setObjectName(QString::fromLatin1(name));
    _xmmsplayer_instance = this;
    qDebug("XMMSPlayer: created xmmsplayer interface");

    {
        // Opened read-only, so closing the handle at the end of this block does not rewrite the
        // file.
        KConfig config(QDir::homePath() + QStringLiteral("/.xmms/config"), true, false);
        config.setGroup(QStringLiteral("Winskin"));
        m_maxVolume = usableMaximum(config.readNumEntry(QStringLiteral("MaximumVolume"), defaultMaximumVolume));
    }

    const QSignalBlocker blocker(this);
    // A version of 0 counts as no engine answering; no status timer is started then, so no state
    // signals come.
    m_running = xmms_remote_get_version(session) != 0;
    if (m_running) {
        m_statusTimer = startTimer(statusInterval);
        readModes();
    }
}

XMMSPlayer::~XMMSPlayer()
{
    qDebug("XMMSPlayer: deleted xmmsplayer interface");
    m_list.clear();
    if (_xmmsplayer_instance == this)
        _xmmsplayer_instance = nullptr;
}

void XMMSPlayer::readModes()
{
    xmms_remote_is_shuffle(session);
    xmms_remote_is_repeat(session);
    // The paused state is taken over without a signal. m_playing keeps its value, false after
    // construction, so the first poll reports a song that is already playing.
    m_paused = xmms_remote_is_paused(session) != 0;
}

bool XMMSPlayer::isPlayerRunning()
{
    const QSignalBlocker blocker(this);
    m_running = xmms_remote_get_version(session) != 0;
    return m_running;
}

void XMMSPlayer::startPlayer()
{
    if (isPlayerRunning())
        return;
    qDebug("XMMSPlayer: launching xmms");
    // The engine's contract: found on the search path and detached by the
    // shell. The command is fixed text, nothing from outside goes into it.
    [[maybe_unused]] const int launched = std::system("xmms &");
    // Gives the engine a second to come up before it is asked again; the calling thread blocks
    // meanwhile. If it still does not answer, no timer is started.
    QThread::sleep(1);
    if (!isPlayerRunning())
        return;

    const QSignalBlocker blocker(this);
    m_running = true;
    // -1 means no timer. One left from an earlier start is kept, since a second would overwrite
    // its id and could no longer be killed.
    if (m_statusTimer == -1)
        m_statusTimer = startTimer(statusInterval);
    readModes();
    qDebug("XMMSPlayer: player started");
}

void XMMSPlayer::stopPlayer()
{
    qDebug("XMMSPlayer: killing xmms");
    // Both timers end before the quit call, so polling does not go on against an engine that is
    // shutting down. Resetting the ids to -1 lets startPlayer begin polling again.
    m_running = false;
    if (m_statusTimer != -1)
        killTimer(m_statusTimer);
    if (m_playTimer != -1)
        killTimer(m_playTimer);
    m_statusTimer = -1;
    m_playTimer = -1;
    const QSignalBlocker blocker(this);
    xmms_remote_quit(session);
}

void XMMSPlayer::playpause()
{
    const QSignalBlocker blocker(this);
    xmms_remote_pause(session);
}

void XMMSPlayer::playCurrent()
{
    const QSignalBlocker blocker(this);
    xmms_remote_play(session);
}

void XMMSPlayer::playPos(int pos)
{
    const QSignalBlocker blocker(this);
    xmms_remote_set_playlist_pos(session, pos);
    if (!xmms_remote_is_playing(session))
        xmms_remote_play(session);
}

void XMMSPlayer::back()
{
    {
        // The inner block lifts the signal block before the emit below, which would otherwise be
        // swallowed. That emit serves an engine that is not playing, when no play timer would soon
        // prompt receivers to refresh.
        const QSignalBlocker blocker(this);
        xmms_remote_playlist_prev(session);
        QThread::usleep(250);
    }
    if (!xmms_remote_is_playing(session))
        emit timeout();
}

void XMMSPlayer::forward()
{
    {
        // Works as in back, with the same pause of 250 microseconds between the command and the
        // question whether the engine plays.
        const QSignalBlocker blocker(this);
        xmms_remote_playlist_next(session);
        QThread::usleep(250);
    }
    if (!xmms_remote_is_playing(session))
        emit timeout();
}

void XMMSPlayer::stop()
{
    const QSignalBlocker blocker(this);
    xmms_remote_stop(session);
}

void XMMSPlayer::skipTo(int ms)
{
    const QSignalBlocker blocker(this);
    xmms_remote_jump_to_time(session, ms);
}

int XMMSPlayer::getTime()
{
    const QSignalBlocker blocker(this);
    return xmms_remote_get_output_time(session);
}

int XMMSPlayer::getLength()
{
    const QSignalBlocker blocker(this);
    // The duration in milliseconds of the song at the engine's current position, whereas
    // playlistLength counts songs.
    return xmms_remote_get_playlist_time(session, xmms_remote_get_playlist_pos(session));
}

int XMMSPlayer::playlistCurrentLength()
{
    return getLength();
}

bool XMMSPlayer::playlistCurrent()
{
    const QSignalBlocker blocker(this);
    // Asks the engine itself whether its playlist holds a song, so it works before playlistUpdate
    // has filled the copy.
    return xmms_remote_get_playlist_length(session) > 0;
}

QString XMMSPlayer::playlistCurrentTitle()
{
    const QSignalBlocker blocker(this);
    const gint pos = xmms_remote_get_playlist_pos(session);
    return QString::fromLatin1(takeEngineString(xmms_remote_get_playlist_title(session, pos)));
}

QString XMMSPlayer::playlist_file(int pos)
{
    const QSignalBlocker blocker(this);
    return QString::fromLatin1(takeEngineString(xmms_remote_get_playlist_file(session, pos)));
}

int XMMSPlayer::playlistPos()
{
    const QSignalBlocker blocker(this);
    return xmms_remote_get_playlist_pos(session);
}

bool XMMSPlayer::current()
{
    const QSignalBlocker blocker(this);
    return xmms_remote_is_playing(session) != 0;
}

bool XMMSPlayer::isStopped()
{
    const QSignalBlocker blocker(this);
    return xmms_remote_is_playing(session) == 0;
}

bool XMMSPlayer::isPaused()
{
    const QSignalBlocker blocker(this);
    return xmms_remote_is_paused(session) != 0;
}

void XMMSPlayer::currentInfo(int* rate, int* freq, int* nch)
{
    const QSignalBlocker blocker(this);
    xmms_remote_get_info(session, rate, freq, nch);
}

bool XMMSPlayer::shuffle()
{
    const QSignalBlocker blocker(this);
    return xmms_remote_is_shuffle(session) != 0;
}

bool XMMSPlayer::repeat()
{
    const QSignalBlocker blocker(this);
    return xmms_remote_is_repeat(session) != 0;
}

void XMMSPlayer::setShuffle(bool on)
{
    const QSignalBlocker blocker(this);
    // The remote call can only toggle, so the state is compared first; without that, a repeated
    // setShuffle(true) would switch shuffle off. setRepeat and setEqualizerActive follow the same
    // pattern.
    if (on != (xmms_remote_is_shuffle(session) != 0))
        xmms_remote_toggle_shuffle(session);
}

void XMMSPlayer::setRepeat(bool on)
{
    const QSignalBlocker blocker(this);
    if (on != (xmms_remote_is_repeat(session) != 0))
        xmms_remote_toggle_repeat(session);
}

int XMMSPlayer::volume()
{
    const QSignalBlocker blocker(this);
    // Scales the engine's volume so that m_maxVolume becomes 100: with a maximum of 65, an engine
    // volume of 32 gives 3200 / 65 = 49. A louder engine would exceed 100 and is clamped. The
    // 64-bit product cannot overflow.
    const qint64 v = qint64(xmms_remote_get_main_volume(session)) * 100 / m_maxVolume;
    return int(std::clamp<qint64>(v, 0, 100));
}

void XMMSPlayer::setVolume(int v)
{
    const QSignalBlocker blocker(this);
    v = std::clamp(v, 0, 100);
    // The reverse of volume(): 50 with a maximum of 65 sends 3250 / 100 = 32. Both divisions round
    // down, so reading back can give less than was set, here 49.
    xmms_remote_set_main_volume(session, int(qint64(v) * m_maxVolume / 100));
}

void XMMSPlayer::setMaximumVolume(int v)
{
    m_maxVolume = usableMaximum(v);
}

bool XMMSPlayer::equalizerActive()
{
    const QSignalBlocker blocker(this);
    return xmms_remote_is_eq_active(session) != 0;
}

void XMMSPlayer::setEqualizerActive(bool on)
{
    const QSignalBlocker blocker(this);
    if (on != (xmms_remote_is_eq_active(session) != 0))
        xmms_remote_toggle_eq_active(session);
}

void XMMSPlayer::setEqualizer(float* v)
{
    const QSignalBlocker blocker(this);
    // v must point to eleven floats, the preamp followed by the ten bands.
    xmms_remote_set_eq(session, v[0], v + 1);
}

void XMMSPlayer::setEqualizerPreamp(float g)
{
    const QSignalBlocker blocker(this);
    xmms_remote_set_eq_preamp(session, g);
}

void XMMSPlayer::setEqualizerBand(int band, float g)
{
    const QSignalBlocker blocker(this);
    xmms_remote_set_eq_band(session, band, g);
}

float XMMSPlayer::equalizerPreamp()
{
    const QSignalBlocker blocker(this);
    return xmms_remote_get_eq_preamp(session);
}

float XMMSPlayer::equalizerBand(int band)
{
    const QSignalBlocker blocker(this);
    return xmms_remote_get_eq_band(session, band);
}

XMMSPlayer::EqualizerValues XMMSPlayer::equalizer()
{
    const QSignalBlocker blocker(this);
    EqualizerValues values{};
    gfloat preamp = 0;
    gfloat* bands = nullptr;
    xmms_remote_get_eq(session, &preamp, &bands);
    values[0] = preamp;
    // The ten bands arrive in an allocated array that is copied and freed here. Without one, the
    // band values stay 0 and g_free(nullptr) does nothing.
    if (bands)
        std::copy(bands, bands + 10, values.begin() + 1);
    g_free(bands);
    return values;
}

void XMMSPlayer::playlistAdd(QString s)
{
    const QSignalBlocker blocker(this);
    QByteArray bytes = s.toLatin1();
    xmms_remote_playlist_add_url_string(session, bytes.data());
}

void XMMSPlayer::playlistAdd(QStringList l)
{
    // Joined with one entry to a line, so the whole list goes to the engine in a single call.
    playlistAdd(l.join(QStringLiteral("\r\n")));
}

void XMMSPlayer::playlistDelete(int pos)
{
    const QSignalBlocker blocker(this);
    xmms_remote_playlist_delete(session, pos);
}

void XMMSPlayer::playlistClear()
{
    const QSignalBlocker blocker(this);
    xmms_remote_playlist_clear(session);
}

void XMMSPlayer::playlistUpdate()
{
    const QSignalBlocker blocker(this);
    m_list.clear();
    m_totalTime = 0;
    // The loop makes three remote calls for each song, so the cost grows with the list. The new
    // entries have rate, freq and nch at 0 until playlistUpdateInfo sets them.
    const gint n = xmms_remote_get_playlist_length(session);
    for (gint i = 0; i < n; ++i) {
        t_songInfo info;
        info.title = takeEngineString(xmms_remote_get_playlist_title(session, i));
        info.file = takeEngineString(xmms_remote_get_playlist_file(session, i));
        info.pos = i;
        info.length = xmms_remote_get_playlist_time(session, i);
        m_list.insert(i, info);
        // Counts whole seconds, rounding each song down on its own: two songs of 1900 ms add 2
        // seconds, not 3.
        m_totalTime += static_cast<unsigned int>(info.length / 1000);
    }
}

void XMMSPlayer::playlistUpdateInfo(int pos)
{
    const QSignalBlocker blocker(this);
    int rate = 0;
    int freq = 0;
    int nch = 0;
    // The call takes no position and describes the song being played; pos merely decides which
    // entry stores the answer.
    xmms_remote_get_info(session, &rate, &freq, &nch);
    auto entry = m_list.find(pos);
    // A position not stored yet gets an entry with an empty title and length 0, which
    // playlistLength then counts as well.
    if (entry == m_list.end()) {
        t_songInfo info;
        info.pos = pos;
        entry = m_list.insert(pos, info);
    }
    entry->rate = rate;
    entry->freq = freq;
    entry->nch = nch;
}

XMMSPlayer::t_songInfo XMMSPlayer::operator[](unsigned pos) const
{
    // Returns a copy; a position that is not stored gives a default t_songInfo and adds nothing to
    // the list.
    return m_list.value(static_cast<int>(pos));
}

int XMMSPlayer::playlistLength()
{
    return static_cast<int>(m_list.size());
}

QString XMMSPlayer::playlistTotalTime()
{
    const unsigned long t = m_totalTime;
    // Hours appear only above 3600 seconds: 125 gives 2:05, 3600 gives 60:00 and 3725 gives
    // 1:02:05. The precision of 2 supplies the leading zero.
    gchar* text = t <= 3600 ? g_strdup_printf("%lu:%-2.2lu", t / 60, t % 60)
                            : g_strdup_printf("%lu:%-2.2lu:%-2.2lu", t / 3600, (t / 60) % 60, t % 60);
    const QString result = QString::fromLatin1(text);
    g_free(text);
    return result;
}

void XMMSPlayer::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == m_playTimer)
        emit timeout();
    else if (event->timerId() == m_statusTimer)
        updateStatus();
}

void XMMSPlayer::updateStatus()
{
    // The timer rests while the signals below run, so a receiver that enters its own event loop
    // does not set off a nested poll. A fresh one starts at the end.
    killTimer(m_statusTimer);
    m_statusTimer = -1;

    const bool p = xmms_remote_is_paused(session) != 0;
    // paused() is emitted on both changes, when a pause begins and when it ends. During the emit
    // m_paused still holds the old state. After the end of a pause the play timer restarts and
    // playing() follows.
    if (p != m_paused) {
        if (m_playTimer != -1)
            killTimer(m_playTimer);
        m_playTimer = -1;
        emit paused();
        m_paused = p;
        qDebug("XMMSPlayer: emit paused()");
        if (!m_paused) {
            m_playTimer = startTimer(playInterval);
            emit playing();
            m_playing = true;
            qDebug("XMMSPlayer: emit playing()");
        }
    }

    const bool q = xmms_remote_is_playing(session) != 0;
    // A resume handled above has already set m_playing, so playing() is not emitted a second time
    // here while the engine plays.
    if (q != m_playing) {
        if (!m_playing) {
            if (m_playTimer != -1)
                killTimer(m_playTimer);
            m_playTimer = startTimer(playInterval);
            emit playing();
            m_playing = true;
            qDebug("XMMSPlayer: emit playing()");
        } else {
            if (m_playTimer != -1)
                killTimer(m_playTimer);
            m_playTimer = -1;
            emit stopped();
            m_playing = false;
            qDebug("XMMSPlayer: emit stopped()");
        }
    }

    m_statusTimer = startTimer(statusInterval);
}
