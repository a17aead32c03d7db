#include "mainface.h"

#include "faceglobals.h"
#include "kconfig.h"
#include "phonefont.h"

#include <QFile>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

const char* const lyricEndings[] = {"lrc", "LRC", "Lrc", "LRc", "lRC", "lrC", "LrC", "lRc"};
constexpr int lyricFlags = Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextWordWrap;

// Whole pixels of a scroll position; times far before the first line give
// huge offsets, which must not overflow the conversion.
int pixels(double y)
{
    return static_cast<int>(std::trunc(std::clamp(y, -1.0e6, 1.0e6)));
}

}

void MainFace::drawlrc(const QString& songFile)
{
    Blrc = false;
    lyrics.clear();
    lrc_pos = 2;
    // The previous song's place may lie outside the new list.
    lrcIndex = 0;
    lrcOffset = 0.0;

    bool light = false;
    {
        KConfig config(homeDir + QStringLiteral("/.xmms/config"), false, false);
        config.setGroup(QStringLiteral("tavarinskin"));

        const QString base = songFile.size() < 3 ? songFile : songFile.chopped(3);
        for (const char* ending : lyricEndings) {
            const QString name = base + QLatin1String(ending);
            if (QFile::exists(name)) {
                load(name);
                // A file that could not be read leaves nothing to show.
                Blrc = !lyrics.isEmpty();
                break;
            }
        }
        light = config.readBoolEntry(QStringLiteral("Light"), false);
    }

    if (Blrc && !light)
        runDisplayCommand(QStringLiteral("0"));
    else
        runDisplayCommand(QStringLiteral("-r"));
}

void MainFace::seekTo(int seconds)
{
    lrcTime = seconds;
    qsizetype n = 0;
    while (n < lyrics.size() && lyrics[n].time <= lrcTime)
        ++n;
    lrcIndex = n > 0 ? int(n - 1) : 0;

    lrcOffset = 0.0;
    if (lrcIndex + 1 < lyrics.size()) {
        const double start = lyrics[lrcIndex].time;
        const double span = lyrics[lrcIndex + 1].time - start;
        const double offset = (-lineHeight / span) * (lrcTime - start);
        // Equal times (span 0) leave the band where the line begins.
        if (span != 0.0 && std::isfinite(offset))
            lrcOffset = offset;
    }
    update();
}

void MainFace::paintLrc(QPainter* p)
{
    p->setFont(phoneFont(font(), lrcfont));
    p->setPen(lrcColor);

    // The first refresh after a song change draws before seekTo has placed
    // the index in the new list.
    const int count = int(lyrics.size());
    const int current = std::clamp(lrcIndex, 0, std::max(count - 1, 0));
    if (count > 0)
        p->drawText(QRect(0, 105 + pixels(lrcOffset), 320, 50), lyricFlags, lyrics[current].text);

    double y = lrcOffset + 75.0 + 30.0 - lineHeight;
    for (int k = current - 1; k > 0 && y > 45.0; --k) {
        p->setPen(lrcbColor);
        p->drawText(QRect(0, pixels(y), 320, 50), lyricFlags, lyrics[k].text);
        y -= lineHeight;
    }

    y = lrcOffset + 75.0 + 30.0 + lineHeight;
    for (int k = current + 1; y < 150.0 && k < count; ++k) {
        p->setPen(lrcbColor);
        p->drawText(QRect(0, pixels(y), 320, 50), lyricFlags, lyrics[k].text);
        y += lineHeight;
    }

    p->end();
}
