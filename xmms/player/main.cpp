/*
 * Starts the player process and runs it until a Quit call or a signal ends the GLib main loop.
 * Remote calls reach the server's handler, which passes them to runCommand() and adds the saving
 * and shutdown that Quit needs. The handler uses the player through a pointer that is filled after
 * listening starts but before the loop runs. Settings and playlist are written on Quit; SIGTERM
 * and SIGINT just end the loop.
 */
#include "commands.h"
#include "player.h"
#include "server.h"
#include "settings.h"

#include <QLoggingCategory>

#include <glib-unix.h>
#include <gst/gst.h>

#include <csignal>
#include <memory>

namespace {

constexpr int session = 0;

// avdec_mp3 shares mpg123's rank but costs far more CPU and memory.
void preferMpg123()
{
    // Null when the plugin is not installed; the ranks then stay as they are.
    GstPluginFeature* mpg123 = gst_registry_lookup_feature(gst_registry_get(), "mpg123audiodec");
    if (!mpg123)
        return;
    gst_plugin_feature_set_rank(mpg123, GST_RANK_PRIMARY + 1);
    gst_object_unref(mpg123);
}

// Compares the factory's name, since an element's own name can be chosen freely.
bool isFakeSink(GstElement* element)
{
    GstElementFactory* factory = gst_element_get_factory(element);
    return factory && g_strcmp0(gst_plugin_feature_get_name(GST_PLUGIN_FEATURE(factory)), "fakesink") == 0;
}

// autoaudiosink settles on a fake sink without an error when no device
// works; one that does not keep time would race through the songs.
GstElement* autoSink()
{
    GstElement* sink = gst_element_factory_make("autoaudiosink", nullptr);
    // autoaudiosink picks its real sink on the way to READY, so there is no child to inspect
    // before this.
    if (sink && gst_element_set_state(sink, GST_STATE_READY) != GST_STATE_CHANGE_FAILURE) {
        bool fake = false;
        GstIterator* children = gst_bin_iterate_elements(GST_BIN(sink));
        GValue child = G_VALUE_INIT;
        while (gst_iterator_next(children, &child) == GST_ITERATOR_OK) {
            fake = fake || isFakeSink(GST_ELEMENT(g_value_get_object(&child)));
            // Drops the reference to this child so the value can take the next one.
            g_value_reset(&child);
        }
        g_value_unset(&child);
        gst_iterator_free(children);
        if (!fake)
            return sink;
    }
    if (sink) {
        // An element must be back in NULL before its last reference goes.
        gst_element_set_state(sink, GST_STATE_NULL);
        gst_object_unref(sink);
    }
    g_printerr("xmms: warning: no usable sound device, playing to a null sink\n");
    GstElement* null = gst_element_factory_make("fakesink", nullptr);
    if (null)
        g_object_set(null, "sync", TRUE, nullptr);
    return null;
}

GstElement* makeSink()
{
    const char* description = g_getenv("XMMS_AUDIO_SINK");
    // Unset and empty both mean automatic choice.
    if (!description || !*description)
        return autoSink();
    GError* error = nullptr;
    // TRUE gives the bin ghost pads for its unlinked ends, which playbin needs to connect to it.
    GstElement* sink = gst_parse_bin_from_description(description, TRUE, &error);
    if (sink)
        return sink;
    g_printerr("xmms: cannot use XMMS_AUDIO_SINK \"%s\": %s\n", description, error ? error->message : "");
    g_clear_error(&error);
    return autoSink();
}

// Runs from the main loop rather than in signal context, so ordinary GLib calls are allowed here.
gboolean onSignal(gpointer loop)
{
    g_main_loop_quit(static_cast<GMainLoop*>(loop));
    return G_SOURCE_CONTINUE;
}

}

int main(int argc, char** argv)
{
    gst_init(&argc, &argv);
    // The configuration store reports every file it touches at debug level.
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    // Writing to a client that has hung up then fails with an error instead of killing the
    // process.
    std::signal(SIGPIPE, SIG_IGN);

    const std::string folder = std::string(g_get_home_dir()) + "/.xmms";
    const std::string configPath = folder + "/config";
    const std::string playlistPath = folder + "/xmms.m3u";

    GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
    std::unique_ptr<Player> player;
    // The handler needs the server that is still being constructed around it, so it goes through
    // this pointer, set right afterwards.
    Server* server = nullptr;
    Server serving([&](xmmswire::Op op, xmmswire::Reader& args, xmmswire::Writer& reply) {
        if (!runCommand(*player, op, args, reply))
            return false;
        if (op == xmmswire::Quit) {
            player->stop();
            // The folder has to exist before either file is saved; one already there is fine.
            g_mkdir_with_parents(folder.c_str(), 0700);
            saveEqualizer(configPath, player->equalizer());
            if (player->playlistChanged())
                player->playlist().save(playlistPath);
            // The reply is still in the Writer at this point, so ending the loop is handed to the
            // server as a callback.
            server->finishAfterReply([loop] { g_main_loop_quit(loop); });
        }
        return true;
    });
    server = &serving;
    // Failing here exits before a sound device is opened or the playlist is read.
    if (!serving.listen(session))
        return 1;

    if (!Player::hasPlaybin()) {
        g_printerr("xmms: GStreamer playbin is missing, nothing can play\n");
        return 1;
    }
    // Must come before any song plays, as playbin chooses decoders by rank.
    preferMpg123();
    player = std::make_unique<Player>(loadSettings(configPath), makeSink());
    player->playlist().load(playlistPath);
    player->scanAll();

    g_unix_signal_add(SIGTERM, onSignal, loop);
    g_unix_signal_add(SIGINT, onSignal, loop);
    g_main_loop_run(loop);

    // The player goes first, while the loop that its bus watch belongs to still exists.
    player.reset();
    g_main_loop_unref(loop);
    return 0;
}
