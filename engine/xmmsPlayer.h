/*
 * Declares the engine's controls for playback, volume, equalizer and playlist, together with the
 * signals that report its state. Most methods query or command the engine at the moment of the
 * call, but operator[], playlistLength and playlistTotalTime read a stored list, so playlistUpdate
 * has to run first. The state signals depend on timers and therefore on a running event loop.
 */
#pragma once

#include <QByteArray>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

#include <array>

// The one adapter between the program and the engine process: every remote
// call goes through here, with the conversions the callers expect.
class XMMSPlayer : public QObject
{
    Q_OBJECT

public:
    struct t_songInfo
    {
        QByteArray title;
        QByteArray file;
        int pos = 0;
        // In milliseconds, unlike the total time, which is kept in seconds.
        int length = 0;
        int freq = 0;
        int rate = 0;
        int nch = 0;
    };

    // Preamp first, then bands 0 to 9: the order setEqualizer takes.
    using EqualizerValues = std::array<float, 11>;

    // The engine volume that counts as 100 percent when no usable maximum is configured.
    static constexpr int defaultMaximumVolume = 65;

    explicit XMMSPlayer(QObject* parent = nullptr, const char* name = nullptr);
    ~XMMSPlayer() override;

    bool isPlayerRunning();
    void startPlayer();
    void stopPlayer();

    void playpause();
    void playCurrent();
    void playPos(int pos);
    void skipTo(int ms);

    int getTime();
    int getLength();
    int playlistCurrentLength();
    bool playlistCurrent();
    QString playlistCurrentTitle();
    QString playlist_file(int pos);
    int playlistPos();
    bool current();
    bool isStopped();
    bool isPaused();
    void currentInfo(int* rate, int* freq, int* nch);

    bool shuffle();
    bool repeat();
    void setShuffle(bool on);
    void setRepeat(bool on);
    // In percent of the maximum volume, from 0 to 100; setVolume clamps to the same range.
    int volume();
    void setVolume(int v);
    void setMaximumVolume(int v);

    bool equalizerActive();
    void setEqualizerActive(bool on);
    void setEqualizer(float* v);
    void setEqualizerPreamp(float g);
    void setEqualizerBand(int band, float g);
    float equalizerPreamp();
    float equalizerBand(int band);
    EqualizerValues equalizer();

    void playlistAdd(QString s);
    void playlistAdd(QStringList l);
    void playlistDelete(int pos);
    void playlistClear();
    void playlistUpdate();
    void playlistUpdateInfo(int pos);
    t_songInfo operator[](unsigned pos) const;
    int playlistLength();
    QString playlistTotalTime();

public slots:
    void back();
    void forward();
    void stop();

signals:
    // Ticks once a second during play; back and forward also send it when the engine is not
    // playing.
    void timeout();
    void playing();
    // Sent when a pause begins and again when it ends, so a receiver has to ask isPaused which it
    // was.
    void paused();
    void stopped();

protected:
    void timerEvent(QTimerEvent* event) override;

private slots:
    void updateStatus();

private:
    void readModes();

    bool m_running;
    // Timer ids, with -1 for a timer that is not running.
    int m_statusTimer;
    int m_playTimer;
    bool m_playing;
    bool m_paused;
    int m_maxVolume;
    QMap<int, t_songInfo> m_list;
    unsigned int m_totalTime;
};

extern XMMSPlayer* _xmmsplayer_instance;
