/*
 * Hands URIs to an asynchronous GStreamer discoverer and passes what it learns of each readable
 * one to the callback given at construction. Results carry the URI, so the receiver can match them
 * whenever they come.
 */
#include "scanner.h"

namespace {

constexpr GstClockTime scanTimeout = 5 * GST_SECOND;

std::string tagString(const GstTagList* tags, const char* tag)
{
    // The tag list hands out a newly allocated copy, which is freed once the string has it.
    gchar* value = nullptr;
    if (!tags || !gst_tag_list_get_string(tags, tag, &value))
        return std::string();
    std::string result = value;
    g_free(value);
    return result;
}

}

void readTitleTags(const GstTagList* tags, std::string& artist, std::string& title)
{
    artist = tagString(tags, GST_TAG_ARTIST);
    title = tagString(tags, GST_TAG_TITLE);
}

Scanner::Scanner(Found found) : m_found(std::move(found))
{
    m_discoverer = gst_discoverer_new(scanTimeout, nullptr);
    // Without a discoverer the object still works as an empty shell: scan and the destructor then
    // do nothing.
    if (!m_discoverer)
        return;
    g_signal_connect(m_discoverer, "discovered", G_CALLBACK(onDiscovered), this);
    gst_discoverer_start(m_discoverer);
}

Scanner::~Scanner()
{
    if (!m_discoverer)
        return;
    // Stopping comes before the unref, so that pending URIs are given up while this object still
    // exists.
    gst_discoverer_stop(m_discoverer);
    g_object_unref(m_discoverer);
}

void Scanner::scan(const std::string& uri)
{
    if (m_discoverer && !uri.empty())
        gst_discoverer_discover_uri_async(m_discoverer, uri.c_str());
}

void Scanner::onDiscovered(GstDiscoverer*, GstDiscovererInfo* info, GError* error, gpointer self)
{
    if (error || gst_discoverer_info_get_result(info) != GST_DISCOVERER_OK)
        return;
    std::string artist;
    std::string title;
    readTitleTags(gst_discoverer_info_get_tags(info), artist, title);
    const GstClockTime duration = gst_discoverer_info_get_duration(info);
    // An unknown length is reported as 0; 2,500,000,000 ns becomes 2500 ms.
    const int ms = GST_CLOCK_TIME_IS_VALID(duration) ? int(duration / GST_MSECOND) : 0;
    static_cast<Scanner*>(self)->m_found(gst_discoverer_info_get_uri(info), ms, artist, title);
}
