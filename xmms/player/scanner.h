#pragma once

#include <gst/pbutils/pbutils.h>

#include <functional>
#include <string>

// Finds lengths and tags of entries in the background, one file at a time,
// reporting each on the main loop; calls never wait for it.
class Scanner
{
public:
    using Found = std::function<void(const std::string& uri, int durationMs, const std::string& artist,
                                     const std::string& title)>;

    explicit Scanner(Found found);
    ~Scanner();
    Scanner(const Scanner&) = delete;
    Scanner& operator=(const Scanner&) = delete;

    void scan(const std::string& uri);

private:
    static void onDiscovered(GstDiscoverer*, GstDiscovererInfo* info, GError* error, gpointer self);

    Found m_found;
    GstDiscoverer* m_discoverer = nullptr;
};

// Artist and title of a tag list, empty where absent.
void readTitleTags(const GstTagList* tags, std::string& artist, std::string& title);
