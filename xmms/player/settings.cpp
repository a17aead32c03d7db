/*
 * Reads the equalizer and two effect switches from the configuration file, and writes the
 * equalizer back under the same keys. Gains pass through finiteGain both ways, so neither the
 * engine nor the file receives NaN or infinity from here.
 */
#include "settings.h"

#include "kconfig.h"

#include <charconv>

namespace {

// Bands count from 0, so the ten keys run from equalizer_band0 to equalizer_band9.
QString bandKey(int i)
{
    return QStringLiteral("equalizer_band%1").arg(i);
}

// A missing, empty or unreadable value gives 0 dB, as does text that parses to NaN or infinity.
float readGain(const KConfig& config, const QString& key)
{
    bool ok = false;
    const float value = config.readEntry(key).trimmed().toFloat(&ok);
    return ok ? finiteGain(value) : 0.0f;
}

// The shortest text that reads back as the same float.
QString gainText(float value)
{
    // Any finite float fits in 32 characters in this form, so only the end pointer of the result
    // is used. The text does not depend on the locale: 0.1f gives "0.1".
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, finiteGain(value)).ptr;
    return QString::fromLatin1(text, int(end - text));
}

}

EngineSettings loadSettings(const std::string& configPath)
{
    EngineSettings settings;
    KConfig config(QString::fromStdString(configPath), true);
    config.setGroup(QStringLiteral("xmms"));
    settings.equalizer.active = config.readBoolEntry(QStringLiteral("equalizer_active"), false);
    settings.equalizer.preamp = readGain(config, QStringLiteral("equalizer_preamp"));
    for (int i = 0; i < int(settings.equalizer.bands.size()); ++i)
        settings.equalizer.bands[i] = readGain(config, bandKey(i));
    // The effect switches live in another group than the equalizer, so the group must change
    // before they are read.
    config.setGroup(QStringLiteral("OSS"));
    settings.bassBooster = config.readBoolEntry(QStringLiteral("ezx_bass_booster"), false);
    settings.audio3d = config.readBoolEntry(QStringLiteral("ezx_audio_3d"), false);
    return settings;
}

void saveEqualizer(const std::string& configPath, const EqualizerState& equalizer)
{
    KConfig config(QString::fromStdString(configPath));
    config.setGroup(QStringLiteral("xmms"));
    config.writeEntry(QStringLiteral("equalizer_active"), equalizer.active);
    config.writeEntry(QStringLiteral("equalizer_preamp"), gainText(equalizer.preamp));
    for (int i = 0; i < int(equalizer.bands.size()); ++i)
        config.writeEntry(bandKey(i), gainText(equalizer.bands[i]));
}
