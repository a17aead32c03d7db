/*
 * Keeps the entries in list order and, beside them, a permutation of their indices that next and
 * previous walk. Adding, removing and clearing change both together, because values in the order
 * are used as indices into the entries. Loading feeds the same add that single additions use,
 * which works out the URI once. Durations and tags come in later and are matched by that stored
 * URI, not by index, so entries may move or vanish in the meantime.
 */
#include "playlist.h"

#include <QFile>
#include <QString>

#include <gst/gst.h>

#include <algorithm>
#include <numeric>
#include <random>

namespace {

std::mt19937& randomEngine()
{
    static std::mt19937 engine{std::random_device{}()};
    return engine;
}

}

std::string entryUri(const std::string& path)
{
    // A name that already has the form of a URI is kept. When a path cannot be converted the
    // result is empty, and the entry still joins the list.
    if (gst_uri_is_valid(path.c_str()))
        return path;
    gchar* uri = gst_filename_to_uri(path.c_str(), nullptr);
    std::string result = uri ? uri : std::string();
    g_free(uri);
    return result;
}

void Playlist::load(const std::string& path)
{
    QFile file(QFile::decodeName(path.c_str()));
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray text = file.readAll();
    for (const QByteArray& line : text.split('\n')) {
        // Trimmed and counted as the playlist dialog does, so both keep the
        // same entries; the entry itself stays the file's bytes.
        const QString decoded = QString::fromUtf8(line);
        const QString kept = decoded.trimmed();
        if (kept.length() <= 5 || kept.startsWith(QLatin1Char('#')))
            continue;
        // Whitespace is counted in the decoded text, then turned back into byte counts for the raw
        // line. For "  song.mp3" with a carriage return at the end, 11 bytes, before is 2 and
        // after is 1, so the 8 bytes of the name remain. The loop stops inside the line because
        // kept is not empty here.
        qsizetype lead = 0;
        while (decoded.at(lead).isSpace())
            ++lead;
        const qsizetype before = decoded.left(lead).toUtf8().size();
        const qsizetype after = decoded.mid(lead + kept.length()).toUtf8().size();
        add(line.mid(before, line.size() - before - after).toStdString(), -1);
    }
}

bool Playlist::save(const std::string& path) const
{
    std::string text;
    for (const Entry& e : m_entries)
        text += e.path + '\n';
    GError* error = nullptr;
    if (!g_file_set_contents(path.c_str(), text.data(), gssize(text.size()), &error)) {
        g_printerr("xmms: cannot save the playlist: %s\n", error->message);
        g_error_free(error);
        return false;
    }
    return true;
}

std::string Playlist::uri(int i) const
{
    return contains(i) ? m_entries[i].uri : std::string();
}

void Playlist::add(const std::string& path, int current)
{
    // The URI is stored so that setDuration and setTags can compare strings without converting the
    // path again.
    m_entries.push_back(Entry{path, entryUri(path), std::string(), 0});
    const int added = size() - 1;
    if (!m_shuffle) {
        m_order.push_back(added);
        return;
    }
    // After the current entry, so that it is still ahead to be played.
    std::uniform_int_distribution<int> place(orderIndex(current) + 1, int(m_order.size()));
    // Both bounds of the distribution are included. With an order of 2, 0, 1 and current 0 at
    // index 1, the place is 2 or 3, where 3 appends. A current that is not in the order gives
    // index -1, so any place from 0 on is possible.
    m_order.insert(m_order.begin() + place(randomEngine()), added);
}

void Playlist::remove(int i)
{
    if (!contains(i))
        return;
    m_entries.erase(m_entries.begin() + i);
    m_order.erase(std::find(m_order.begin(), m_order.end(), i));
    // Entries behind the removed one moved down by one, so their indices follow. Removing 1 from
    // the order 2, 0, 3, 1 leaves 2, 0, 3, which becomes 1, 0, 2.
    for (int& o : m_order)
        if (o > i)
            --o;
}

void Playlist::clear()
{
    m_entries.clear();
    m_order.clear();
}

std::string Playlist::title(int i) const
{
    if (!contains(i))
        return std::string();
    if (!m_entries[i].title.empty())
        return m_entries[i].title;
    const std::string& path = m_entries[i].path;
    std::string name = path.substr(path.find_last_of('/') + 1);
    const auto dot = name.find_last_of('.');
    // A leading dot is part of the name, so ".song" stays whole while "a.b.mp3" becomes "a.b".
    if (dot != std::string::npos && dot > 0)
        name.erase(dot);
    return name;
}

void Playlist::setDuration(const std::string& uri, int ms)
{
    for (Entry& e : m_entries)
        if (e.uri == uri)
            e.durationMs = ms;
}

void Playlist::setTags(const std::string& uri, const std::string& artist, const std::string& title)
{
    // An artist without a title changes nothing, so the earlier title or the file name still
    // shows.
    if (title.empty())
        return;
    const std::string text = artist.empty() ? title : artist + " - " + title;
    for (Entry& e : m_entries)
        if (e.uri == uri)
            e.title = text;
}

void Playlist::setShuffle(bool on, int current)
{
    m_shuffle = on;
    m_order.resize(m_entries.size());
    // Starting again from 0, 1, 2 restores the list's own order when shuffle goes off.
    std::iota(m_order.begin(), m_order.end(), 0);
    if (!on)
        return;
    std::shuffle(m_order.begin(), m_order.end(), randomEngine());
    // The current entry leads, so that without repeat every other one follows.
    const auto it = std::find(m_order.begin(), m_order.end(), current);
    // Only current moves to the front and the rest keep their shuffled sequence: 2, 0, 3, 1 with
    // current 3 becomes 3, 2, 0, 1.
    if (it != m_order.end())
        std::rotate(m_order.begin(), it, it + 1);
}

int Playlist::orderIndex(int i) const
{
    const auto it = std::find(m_order.begin(), m_order.end(), i);
    return it == m_order.end() ? -1 : int(it - m_order.begin());
}

int Playlist::next(int i, bool wrap) const
{
    const int at = orderIndex(i);
    // An index outside the order starts over at the first entry, or gives -1 for an empty list.
    // Past this check the order holds at least one element, which front() below needs.
    if (at < 0)
        return first();
    if (at + 1 < size())
        return m_order[at + 1];
    return wrap ? m_order.front() : -1;
}

int Playlist::prev(int i, bool wrap) const
{
    const int at = orderIndex(i);
    if (at < 0)
        return first();
    if (at > 0)
        return m_order[at - 1];
    return wrap ? m_order.back() : -1;
}

int Playlist::first() const
{
    return m_order.empty() ? -1 : m_order.front();
}
