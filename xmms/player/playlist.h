#pragma once

#include <string>
#include <vector>

// The engine's list of entries, with what is known of each and the order
// that next and previous follow (the list's own, or a shuffled one).
class Playlist
{
public:
    // Reads an M3U file: trimmed lines, minus short ones and "#" lines.
    void load(const std::string& path);
    // Replaces path atomically, one entry a line.
    bool save(const std::string& path) const;

    int size() const { return int(m_entries.size()); }
    bool contains(int i) const { return i >= 0 && i < size(); }
    const std::string& entry(int i) const { return m_entries[i].path; }
    std::string uri(int i) const;

    // With shuffle on, the entry lands at a random place after current.
    void add(const std::string& path, int current);
    void remove(int i);
    void clear();

    int duration(int i) const { return contains(i) ? m_entries[i].durationMs : 0; }
    // UTF-8 "Artist - Title", the title alone, or the bare file name.
    std::string title(int i) const;
    // For every entry with this URI, so that facts found late still land.
    void setDuration(const std::string& uri, int ms);
    void setTags(const std::string& uri, const std::string& artist, const std::string& title);

    bool shuffle() const { return m_shuffle; }
    // A new shuffled order starts at current.
    void setShuffle(bool on, int current);
    // The entry after or before i in play order; -1 past an end without wrap.
    int next(int i, bool wrap) const;
    int prev(int i, bool wrap) const;
    // First in play order.
    int first() const;

private:
    struct Entry
    {
        std::string path;
        std::string uri;
        std::string title;
        int durationMs = 0;
    };

    int orderIndex(int i) const;

    std::vector<Entry> m_entries;
    std::vector<int> m_order;
    bool m_shuffle = false;
};

// The URI GStreamer plays for an entry: URIs as they are, paths made absolute.
std::string entryUri(const std::string& path);
