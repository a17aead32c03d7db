#include "mainface.h"

#include "faceglobals.h"
#include "lrcdecode.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace {

// A lyric is a few kilobytes; the cap keeps a stray huge file from
// exhausting memory.
constexpr qint64 maximumLyricBytes = 16 * 1024 * 1024;
constexpr double endSentinelTime = 268435455.0;

bool earlier(const MainFace::lyric_t& a, const MainFace::lyric_t& b)
{
    return a.time < b.time;
}

// Views instead of copies: a line with thousands of tags stays linear.
QStringView takeSection(QStringView& line, bool& broken)
{
    broken = false;
    if (!line.startsWith(u'['))
        return {};
    const qsizetype close = line.indexOf(u']');
    if (close < 0) {
        broken = true;
        return {};
    }
    const QStringView tag = line.sliced(1, close - 1);
    line = line.sliced(close + 1);
    return tag;
}

QStringView itemOf(QStringView s, QChar sep, int n)
{
    const qsizetype first = s.size() > 1 ? s.indexOf(sep, 1) : -1;
    if (first < 0)
        return n <= 1 ? s : QStringView();
    if (n == 0)
        return s.first(first);
    qsizetype start = first + 1;
    for (int field = 1; field < n; ++field) {
        const qsizetype next = s.indexOf(sep, start);
        if (next < 0)
            return {};
        start = next + 1;
    }
    const qsizetype end = s.indexOf(sep, start);
    return end < 0 ? s.sliced(start) : s.sliced(start, end - start);
}

// As the toolkit reads a base-10 integer: blanks around it are allowed.
bool isInteger(QStringView s)
{
    s = s.trimmed();
    if (s.startsWith(u'+') || s.startsWith(u'-'))
        s = s.sliced(1);
    return !s.isEmpty() && std::all_of(s.begin(), s.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// Minutes are a whole number of any length, so they are read as a double.
bool tagTime(QStringView key, QStringView value, double& time)
{
    if (!isInteger(key))
        return false;
    bool minutesOk = false;
    bool secondsOk = false;
    const double minutes = key.toDouble(&minutesOk);
    const double seconds = value.toDouble(&secondsOk);
    time = minutes * 60.0 + seconds;
    return minutesOk && secondsOk && std::isfinite(time);
}

}

QString MainFace::getSection(QString& line)
{
    QStringView rest(line);
    bool broken = false;
    const QString tag = takeSection(rest, broken).toString();
    if (broken)
        line.clear();
    else
        line = rest.toString();
    return tag;
}

QString MainFace::getItem(QString& s, char sep, int n)
{
    return itemOf(s, QLatin1Char(sep), n).toString();
}

void MainFace::insertData(double time, const QString& text)
{
    const lyric_t entry{time, text};
    lyrics.insert(std::upper_bound(lyrics.begin(), lyrics.end(), entry, earlier), entry);
}

int MainFace::load(const QString& fileName)
{
    QFile file(fileName);
    // A folder or a pipe under a lyric's name would fail or block.
    if (!QFileInfo(fileName).isFile() || !file.open(QIODevice::ReadOnly)) {
        qDebug("Can't open %s\n", qPrintable(fileName));
        return -1;
    }
    // read() of a count sets aside that many bytes at once, so ask for no
    // more than the file holds.
    if (file.size() > maximumLyricBytes)
        qDebug("lyric %s is too large, reading its first %lld bytes", qPrintable(fileName), maximumLyricBytes);
    const QString content = decodeLyric(file.read(std::min(file.size(), maximumLyricBytes)), textcodec);
    file.close();

    // Entries in file order; a stable sort and a merge after the loaded
    // ones give the same order as inserting each one, without the
    // quadratic cost on a big file.
    QList<lyric_t> found;
    found.append({0.0, QString()});
    QList<double> times;
    for (const QStringView raw : QStringView(content).tokenize(u'\n')) {
        QStringView line = raw.trimmed();
        if (line.isEmpty())
            continue;
        times.clear();
        bool broken = false;
        for (QStringView tag = takeSection(line, broken); !tag.isEmpty(); tag = takeSection(line, broken)) {
            const QStringView key = itemOf(tag, u':', 0);
            const QStringView value = itemOf(tag, u':', 1);
            double time = 0.0;
            if (key == u"ti")
                lrcTitle = value.toString();
            else if (key == u"ar")
                lrcArtist = value.toString();
            else if (key == u"al")
                lrcAlbum = value.toString();
            else if (key == u"by")
                lrcBy = value.toString();
            else if (tagTime(key, value, time))
                times.append(time);
            else
                qDebug("unKnown section: %s -- %s\n", qPrintable(key.toString()), qPrintable(value.toString()));
        }
        // An unclosed "[" ends the line: its rest is no text.
        const QString text = broken ? QString() : line.toString();
        for (const double time : std::as_const(times))
            found.append({time, text});
    }
    found.append({endSentinelTime, QString()});

    std::stable_sort(found.begin(), found.end(), earlier);
    QList<lyric_t> merged;
    merged.reserve(lyrics.size() + found.size());
    std::merge(lyrics.cbegin(), lyrics.cend(), found.cbegin(), found.cend(), std::back_inserter(merged), earlier);
    lyrics = std::move(merged);
    return 0;
}
