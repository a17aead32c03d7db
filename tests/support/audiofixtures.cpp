/*
 * Builds a gst-launch-1.0 pipeline for a sine tone, runs it and waits for it to end, so the file
 * is complete when tone() returns. The arguments follow the path of the data: test source, raw
 * audio caps, audioconvert, optional tags, then the elements encoder() picks and a file sink.
 * Nothing is kept between calls.
 */
#include "audiofixtures.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>

namespace audiofixtures {

namespace {

// Elements are linked by "!" inside the list but not at its ends, because tone() adds those links
// itself. WAV and FLAC ignore kbps.
QStringList encoder(Format format, int kbps)
{
    switch (format) {
    case Format::Wav:
        return {QStringLiteral("wavenc")};
    case Format::Mp3:
        return {QStringLiteral("lamemp3enc"), QStringLiteral("target=bitrate"), QStringLiteral("cbr=true"),
                QStringLiteral("bitrate=%1").arg(kbps), QStringLiteral("!"), QStringLiteral("id3v2mux")};
    case Format::Ogg:
        // vorbisenc takes bits per second where lamemp3enc takes kilobits, so 128 becomes 128000
        // here.
        return {QStringLiteral("vorbisenc"), QStringLiteral("bitrate=%1").arg(kbps * 1000),
                QStringLiteral("!"), QStringLiteral("oggmux")};
    case Format::Flac:
        return {QStringLiteral("flacenc")};
    }
    return {};
}

// gst-launch-1.0 re-joins its arguments before parsing them, so spaces in
// a tag value must be escaped inside the quotes.
QString tagValue(const QString& value)
{
    QString escaped = value;
    escaped.replace(QLatin1Char('\\'), QLatin1String("\\\\"))
        .replace(QLatin1Char('"'), QLatin1String("\\\""))
        .replace(QLatin1Char(' '), QLatin1String("\\ "));
    return QLatin1String("(string)\"") + escaped + QLatin1Char('"');
}

}

QString tone(const QString& path, int seconds, int hz, Format format, const Tone& tone)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    // The length is set by counting buffers: at 44100 Hz each holds 4410 samples, so 3 seconds
    // take 30 buffers.
    const int buffersPerSecond = 10;
    QStringList args{QStringLiteral("-q"), QStringLiteral("audiotestsrc"), QStringLiteral("wave=sine"),
                     QStringLiteral("freq=%1").arg(hz), QStringLiteral("volume=0.5"),
                     QStringLiteral("samplesperbuffer=%1").arg(tone.rate / buffersPerSecond),
                     QStringLiteral("num-buffers=%1").arg(seconds * buffersPerSecond), QStringLiteral("!"),
                     QStringLiteral("audio/x-raw,rate=%1,channels=%2").arg(tone.rate).arg(tone.channels),
                     QStringLiteral("!"), QStringLiteral("audioconvert"), QStringLiteral("!")};
    QStringList tags;
    if (!tone.artist.isEmpty())
        tags << QStringLiteral("artist=") + tagValue(tone.artist);
    if (!tone.title.isEmpty())
        tags << QStringLiteral("title=") + tagValue(tone.title);
    if (!tags.isEmpty())
        args << QStringLiteral("taginject") << QStringLiteral("tags=") + tags.join(QLatin1Char(',')) << QStringLiteral("!");
    args << encoder(format, tone.kbps) << QStringLiteral("!") << QStringLiteral("filesink")
         << QStringLiteral("location=") + QString(path).replace(QLatin1Char(' '), QLatin1String("\\ "));

    QProcess gst;
    gst.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    gst.start(QStringLiteral("gst-launch-1.0"), args);
    // waitForFinished() is also false when the tool could not be started. The size test catches a
    // run that exits with 0 but leaves a missing or empty file.
    if (!gst.waitForFinished(60000) || gst.exitStatus() != QProcess::NormalExit || gst.exitCode() != 0
        || QFileInfo(path).size() == 0) {
        qWarning("audiofixtures: gst-launch-1.0 could not make %s", qPrintable(path));
        return QString();
    }
    return path;
}

}
