/*
 * Measures sound instead of trusting settings: the engine plays a test tone into a WAV file, and
 * the mean square of the samples is compared between a plain run and a changed one. The sink is
 * chosen through an environment variable, so it has to be set before the engine starts. Results
 * are ratios, which makes them independent of the tone's own loudness. Equalizer, preamp and
 * volume are set by remote calls on a running engine, while the bass and stereo effects come from
 * the config file and need a restart.
 */
#include "audiofixtures.h"
#include "engine.h"
#include "testfiles.h"
#include "xmmsctrl.h"

#include <QFile>
#include <QProcess>
#include <QTest>
#include <QtEndian>

#include <cmath>

namespace {

// The data chunk of a WAV file, empty if none.
QByteArray samples(const QByteArray& wav)
{
    // Skips the twelve bytes "RIFF", size and "WAVE"; chunks follow from there.
    qsizetype at = 12;
    while (at + 8 <= wav.size()) {
        const QByteArray id = wav.mid(at, 4);
        const auto size = qsizetype(qFromLittleEndian<quint32>(wav.constData() + at + 4));
        at += 8;
        if (id == "data")
            return wav.mid(at, size);
        // Chunks are padded to an even length, so one of 5 bytes takes up 6. Without the extra
        // byte the search would lose step after an odd chunk.
        at += size + (size & 1);
    }
    return QByteArray();
}

// The index counts 16-bit samples, not bytes, and must lie within the data; callers derive it from
// the size.
qint16 sample(const QByteArray& data, qsizetype i)
{
    return qFromLittleEndian<qint16>(data.constData() + 2 * i);
}

// Mean square of the 16-bit samples in a WAV file, -1 if it holds none.
double energy(const QByteArray& wav)
{
    const QByteArray data = samples(wav);
    const qsizetype count = data.size() / 2;
    double sum = 0;
    for (qsizetype i = 0; i < count; ++i)
        sum += double(sample(data, i)) * sample(data, i);
    // Returning -1 for no samples keeps a file without sound data apart from real silence, which
    // gives 0.
    return count ? sum / double(count) : -1;
}

// Mean square of left minus right in a 16-bit stereo WAV file, -1 if empty.
double sideEnergy(const QByteArray& wav)
{
    const QByteArray data = samples(wav);
    // Two channels of two bytes each make four bytes per frame.
    const qsizetype frames = data.size() / 4;
    double sum = 0;
    for (qsizetype i = 0; i < frames; ++i) {
        // Left 100 and right -100 give 200, so 40000 is added; equal channels add nothing.
        const double side = double(sample(data, 2 * i)) - sample(data, 2 * i + 1);
        sum += side * side;
    }
    return frames ? sum / double(frames) : -1;
}

// The format is fixed to 16-bit little-endian because sample() reads nothing else. A running
// engine keeps the environment it was started with, so a new sink needs a new start.
void useSink(const QString& output, int channels)
{
    qputenv("XMMS_AUDIO_SINK", QStringLiteral("audioconvert ! audio/x-raw,format=S16LE,channels=%1 ! wavenc ! "
                                              "filesink location=%2")
                                   .arg(channels)
                                   .arg(output)
                                   .toUtf8());
}

// One second of stereo with a different tone on each side.
bool writeStereoFixture(const QString& path)
{
    // The interleave element is named "i" so that the two tone branches added below can both feed
    // into it, one channel each.
    QStringList args{QStringLiteral("-q"), QStringLiteral("interleave"), QStringLiteral("name=i"),
                     QStringLiteral("!"), QStringLiteral("audioconvert"), QStringLiteral("!"),
                     QStringLiteral("wavenc"), QStringLiteral("!"), QStringLiteral("filesink"),
                     QStringLiteral("location=") + path};
    // Ten buffers of 4410 samples are 44100 samples, one second at this rate. Different pitches
    // keep the sides from cancelling out when subtracted.
    for (const char* side : {"freq=440 volume=0.5", "freq=660 volume=0.3"}) {
        args << QStringLiteral("audiotestsrc") << QString::fromLatin1(side).split(QLatin1Char(' '))
             << QStringLiteral("num-buffers=10") << QStringLiteral("samplesperbuffer=4410") << QStringLiteral("!")
             << QStringLiteral("audio/x-raw,rate=44100,channels=1") << QStringLiteral("!")
             << QStringLiteral("i.");
    }
    QProcess gst;
    gst.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    gst.start(QStringLiteral("gst-launch-1.0"), args);
    return gst.waitForFinished(60000) && gst.exitStatus() == QProcess::NormalExit && gst.exitCode() == 0;
}
}

// What the listener hears: the engine plays into a WAV file, and the
// equalizer and volume must show in its samples.
class TestXmmsSound : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void effectChangesTheSound_data();
    void effectChangesTheSound();
    void nonFiniteGainPlaysAsZero_data();
    void nonFiniteGainPlaysAsZero();
    void soundOptionsFromConfig_data();
    void soundOptionsFromConfig();
    void audio3dWidensStereo();

private:
    // Plays the current song to its end and returns the energy of the file written, or -1 if that
    // holds no samples.
    double playOnce();

    QString m_output;
};

void TestXmmsSound::initTestCase()
{
    m_output = testfiles::home(QStringLiteral("out.wav"));
    // One channel is enough for loudness and keeps the samples in a single row.
    useSink(m_output, 1);
    audiofixtures::Tone mono;
    mono.channels = 1;
    // The rows pick a song by this number, as in "tone60.wav", so a new frequency there needs a
    // file here.
    for (int hz : {60, 1000})
        QVERIFY(!audiofixtures::tone(testfiles::home(QStringLiteral("tone%1.wav").arg(hz)), 1, hz,
                                     audiofixtures::Format::Wav, mono)
                     .isEmpty());
    QVERIFY(writeStereoFixture(testfiles::home(QStringLiteral("stereo.wav"))));
}

void TestXmmsSound::cleanup()
{
    engine::stop();
    // Quit saved this row's equalizer; the next row starts flat.
    QFile::remove(testfiles::home(QStringLiteral(".xmms/config")));
    // audio3dWidensStereo() switches to two channels; this puts the sink back for whatever runs
    // next.
    useSink(m_output, 1);
}

double TestXmmsSound::playOnce()
{
    // The wait below sits in a lambda because QTRY_VERIFY returns without a value on failure,
    // which a function returning double does not allow. The file is read only after playback has
    // ended.
    xmms_remote_play(0);
    // The file sink does not keep time: the song ends as fast as it decodes.
    [&] { QTRY_VERIFY(!xmms_remote_is_playing(0)); }();
    return energy(testfiles::read(m_output));
}

void TestXmmsSound::effectChangesTheSound_data()
{
    QTest::addColumn<int>("hz");
    QTest::addColumn<bool>("eqActive");
    QTest::addColumn<float>("preamp");
    QTest::addColumn<int>("band");
    QTest::addColumn<float>("gain");
    QTest::addColumn<int>("volume");
    // The limits are on energy, not amplitude. A change of -20 dB means a factor of 0.01, hence
    // 0.005 to 0.02 for the preamp; -19 dB is about 0.013, well below 0.1.
    QTest::addColumn<double>("minRatio");
    QTest::addColumn<double>("maxRatio");

    QTest::newRow("60 Hz tone, its band at -19 dB") << 60 << true << 0.0f << 0 << -19.0f << 100 << 0.0 << 0.1;
    QTest::newRow("1 kHz tone, 60 Hz band at -19 dB") << 1000 << true << 0.0f << 0 << -19.0f << 100 << 0.8 << 1.25;
    QTest::newRow("1 kHz tone, its band at -19 dB") << 1000 << true << 0.0f << 4 << -19.0f << 100 << 0.0 << 0.1;
    // Strong cuts are set but the equalizer stays off, so the energy may differ by at most a
    // tenth.
    QTest::newRow("equalizer off ignores its bands") << 60 << false << -20.0f << 0 << -19.0f << 100 << 0.9 << 1.1;
    QTest::newRow("preamp -20 dB") << 1000 << true << -20.0f << 0 << 0.0f << 100 << 0.005 << 0.02;
    QTest::newRow("volume 50 is quieter") << 1000 << false << 0.0f << 0 << 0.0f << 50 << 0.001 << 0.5;
    // Both limits are zero: not even faint noise may remain.
    QTest::newRow("volume 0 is silence") << 1000 << false << 0.0f << 0 << 0.0f << 0 << 0.0 << 0.0;
}

void TestXmmsSound::effectChangesTheSound()
{
    QFETCH(int, hz);
    QFETCH(bool, eqActive);
    QFETCH(float, preamp);
    QFETCH(int, band);
    QFETCH(float, gain);
    QFETCH(int, volume);
    QFETCH(double, minRatio);
    QFETCH(double, maxRatio);
    engine::writePlaylist({testfiles::home(QStringLiteral("tone%1.wav").arg(hz))});
    QVERIFY(engine::start());

    // The reference comes from the same engine run, before any setting is touched.
    const double flat = playOnce();
    QVERIFY(flat > 0);

    gfloat bands[10] = {};
    bands[band] = gain;
    xmms_remote_set_eq(0, preamp, bands);
    // The engine starts with the equalizer off, so a toggle turns it on. The other rows leave it
    // alone.
    if (eqActive)
        xmms_remote_toggle_eq_active(0);
    xmms_remote_set_main_volume(0, volume);
    const double changed = playOnce();
    // Rules out -1, which would mean that no sound data was written.
    QVERIFY(changed >= 0);
    const double ratio = changed / flat;
    QVERIFY2(ratio >= minRatio && ratio <= maxRatio, qPrintable(QStringLiteral("energy ratio %1").arg(ratio)));
}

void TestXmmsSound::nonFiniteGainPlaysAsZero_data()
{
    // Chooses which gain gets the odd value: the preamp if true, otherwise band 4, the one that
    // acts on the 1 kHz tone.
    QTest::addColumn<bool>("preamp");
    QTest::addColumn<float>("gain");
    QTest::newRow("NaN band") << false << float(qQNaN());
    QTest::newRow("infinite band") << false << float(qInf());
    QTest::newRow("minus infinite band") << false << float(-qInf());
    QTest::newRow("NaN preamp") << true << float(qQNaN());
    QTest::newRow("minus infinite preamp") << true << float(-qInf());
}

void TestXmmsSound::nonFiniteGainPlaysAsZero()
{
    QFETCH(bool, preamp);
    QFETCH(float, gain);
    engine::writePlaylist({testfiles::home(QStringLiteral("tone1000.wav"))});
    QVERIFY(engine::start());
    const double flat = playOnce();
    QVERIFY(flat > 0);

    // A cut first, so that a gain left standing would show too.
    xmms_remote_toggle_eq_active(0);
    // Neither lambda captures anything, so both convert to the same function pointer type, which
    // the conditional needs.
    const auto set = preamp ? [](float g) { xmms_remote_set_eq_preamp(0, g); }
                            : [](float g) { xmms_remote_set_eq_band(0, 4, g); };
    set(-19.0f);
    set(gain);
    // Close to 1 means the value acted as 0 dB. Had the -19 dB cut stayed in force, the ratio
    // would be near 0.013.
    const double ratio = playOnce() / flat;
    QVERIFY2(ratio >= 0.8 && ratio <= 1.25, qPrintable(QStringLiteral("energy ratio %1").arg(ratio)));
}

void TestXmmsSound::soundOptionsFromConfig_data()
{
    QTest::addColumn<int>("hz");
    QTest::addColumn<QByteArray>("options");
    QTest::addColumn<double>("minRatio");
    QTest::addColumn<double>("maxRatio");
    QTest::newRow("bass booster lifts a low tone") << 60 << QByteArray("ezx_bass_booster=1") << 1.5 << 100.0;
    // Spelled "true" here and "1" above, so both ways of switching an option on are covered.
    QTest::newRow("bass booster leaves 1 kHz") << 1000 << QByteArray("ezx_bass_booster=true") << 0.8 << 1.25;
}

void TestXmmsSound::soundOptionsFromConfig()
{
    QFETCH(int, hz);
    QFETCH(QByteArray, options);
    QFETCH(double, minRatio);
    QFETCH(double, maxRatio);
    engine::writePlaylist({testfiles::home(QStringLiteral("tone%1.wav").arg(hz))});
    QVERIFY(engine::start());
    const double plain = playOnce();
    // Stopped before the config is written, because quitting saves the config and would overwrite
    // the option. The next start then reads it.
    engine::stop();
    QVERIFY(plain > 0);

    testfiles::write(testfiles::home(QStringLiteral(".xmms/config")), "[OSS]\n" + options + "\n");
    QVERIFY(engine::start());
    const double ratio = playOnce() / plain;
    QVERIFY2(ratio >= minRatio && ratio <= maxRatio, qPrintable(QStringLiteral("energy ratio %1").arg(ratio)));
}

void TestXmmsSound::audio3dWidensStereo()
{
    // Mixed down to one channel, the difference between the sides would be lost.
    useSink(m_output, 2);
    engine::writePlaylist({testfiles::home(QStringLiteral("stereo.wav"))});
    QVERIFY(engine::start());
    playOnce();
    // Copied into memory now, as the second run writes to the same file.
    const QByteArray plain = testfiles::read(m_output);
    engine::stop();

    testfiles::write(testfiles::home(QStringLiteral(".xmms/config")), "[OSS]\nezx_audio_3d=1\n");
    QVERIFY(engine::start());
    playOnce();
    const QByteArray wide = testfiles::read(m_output);

    // Guards the division below and shows that the fixture really differs between its sides.
    QVERIFY(sideEnergy(plain) > 0);
    // Left and right move apart: far more of what differs between them.
    const double ratio = sideEnergy(wide) / sideEnergy(plain);
    // Energy grows with the square, so a ratio of 3 means the difference is about 1.7 times as
    // large.
    QVERIFY2(ratio > 3, qPrintable(QStringLiteral("side energy ratio %1").arg(ratio)));
}

QTEST_GUILESS_MAIN(TestXmmsSound)
#include "tst_xmmssound.moc"
