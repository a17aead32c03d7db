/*
 * Runs one remote call against the Player: the switch picks the case, arguments come out of the
 * Reader in wire order, and results go into the Writer. Cases that change the player from
 * arguments check those arguments before they act. Queries may write their result first and leave
 * the check to the return at the end, so a false result can come with a reply already partly
 * filled. Positions and bands out of range are not errors here: they are ignored or answered with
 * a neutral value.
 */
#include "commands.h"

#include "player.h"

#include <glib.h>

using namespace xmmswire;

namespace {

// Titles travel as GB18030, which holds every character of the UTF-8 tags.
std::string toGb18030(const std::string& utf8)
{
    // The length is passed explicitly, and a character the target cannot hold becomes "?" instead
    // of failing the whole title.
    gchar* converted = g_convert_with_fallback(utf8.data(), gssize(utf8.size()), "GB18030", "UTF-8", "?",
                                               nullptr, nullptr, nullptr);
    // Null means the conversion failed, for example on bytes that are not valid UTF-8; the title
    // then goes out unconverted rather than empty.
    if (!converted)
        return utf8;
    std::string result = converted;
    g_free(converted);
    return result;
}

// The flag goes first so the receiver knows whether a string follows. An empty but present string
// is sent as 1 plus the empty string, an absent one as 0 alone.
void optionalString(Writer& reply, bool present, const std::string& s)
{
    reply.i32(present ? 1 : 0);
    if (present)
        reply.str(s);
}

// A call acts only once all of its arguments are read and nothing is left.
bool complete(const Reader& args)
{
    return args.ok() && args.atEnd();
}

}

bool runCommand(Player& player, Op op, Reader& args, Writer& reply)
{
    switch (op) {
    case GetVersion:
        reply.i32(engineVersion);
        break;
    // Nothing to do at this level: the handler in main.cpp stops, saves and ends the loop once
    // this returns true, so a Quit with stray arguments is refused.
    case Quit:
        break;
    case Play:
        player.play();
        break;
    case Pause:
        player.pause();
        break;
    case Stop:
        player.stop();
        break;
    case PlaylistPrev:
        player.prev();
        break;
    case PlaylistNext:
        player.next();
        break;
    case SetPlaylistPos: {
        const int pos = args.i32();
        if (!complete(args))
            return false;
        // setPosition() ignores a position outside the list, and the call still counts as carried
        // out.
        player.setPosition(pos);
        break;
    }
    case JumpToTime: {
        const int ms = args.i32();
        if (!complete(args))
            return false;
        player.jumpTo(ms);
        break;
    }
    case IsPlaying:
        reply.i32(player.isPlaying());
        break;
    case IsPaused:
        reply.i32(player.isPaused());
        break;
    case GetOutputTime:
        reply.i32(player.outputTime());
        break;
    case GetPlaylistPos:
        reply.i32(player.position());
        break;
    case GetPlaylistLength:
        reply.i32(player.playlist().size());
        break;
    case GetPlaylistTime:
        reply.i32(player.length(args.i32()));
        break;
    case GetPlaylistTitle:
    case GetPlaylistFile: {
        const int pos = args.i32();
        const Playlist& list = player.playlist();
        // Tested before the list is asked for a title or entry; a position outside it gives a
        // reply of just 0.
        const bool present = list.contains(pos);
        std::string text;
        if (present)
            text = op == GetPlaylistTitle ? toGb18030(list.title(pos)) : list.entry(pos);
        optionalString(reply, present, text);
        break;
    }
    case GetInfo: {
        int rate = 0;
        int freq = 0;
        int nch = 0;
        player.info(rate, freq, nch);
        reply.i32(rate).i32(freq).i32(nch);
        break;
    }
    case IsShuffle:
        reply.i32(player.playlist().shuffle());
        break;
    case ToggleShuffle:
        player.toggleShuffle();
        break;
    case IsRepeat:
        reply.i32(player.isRepeat());
        break;
    case ToggleRepeat:
        player.toggleRepeat();
        break;
    case GetMainVolume:
        reply.i32(player.volume());
        break;
    case SetMainVolume: {
        const int volume = args.i32();
        if (!complete(args))
            return false;
        player.setVolume(volume);
        break;
    }
    case IsEqActive:
        reply.i32(player.equalizer().active);
        break;
    case ToggleEqActive: {
        // Works on a copy and hands it back whole, because setEqualizer() is what reaches the
        // filters; the gains survive switching off and on.
        EqualizerState eq = player.equalizer();
        eq.active = !eq.active;
        player.setEqualizer(eq);
        break;
    }
    case GetEq:
        reply.f32(player.equalizer().preamp);
        for (float band : player.equalizer().bands)
            reply.f32(band);
        break;
    case SetEq: {
        // Starting from the current state keeps the active flag, which the call does not carry. If
        // the floats run short, just this copy is spoilt.
        EqualizerState eq = player.equalizer();
        eq.preamp = args.f32();
        for (float& band : eq.bands)
            band = args.f32();
        if (!complete(args))
            return false;
        player.setEqualizer(eq);
        break;
    }
    case GetEqPreamp:
        reply.f32(player.equalizer().preamp);
        break;
    case SetEqPreamp: {
        EqualizerState eq = player.equalizer();
        eq.preamp = args.f32();
        if (!complete(args))
            return false;
        player.setEqualizer(eq);
        break;
    }
    case GetEqBand: {
        const int band = args.i32();
        // A band such as -1 reads as 0 dB instead of indexing outside the array.
        reply.f32(band >= 0 && band < eqBands ? player.equalizer().bands[band] : 0.0f);
        break;
    }
    case SetEqBand: {
        const int band = args.i32();
        const float gain = args.f32();
        if (!complete(args))
            return false;
        if (band >= 0 && band < eqBands) {
            EqualizerState eq = player.equalizer();
            eq.bands[band] = gain;
            player.setEqualizer(eq);
        }
        break;
    }
    case PlaylistAddUrlString: {
        // One string may hold several entries separated by CR LF; Player::add() splits them.
        const std::string entries = args.str();
        if (!complete(args))
            return false;
        player.add(entries);
        break;
    }
    case PlaylistDelete: {
        const int pos = args.i32();
        if (!complete(args))
            return false;
        player.remove(pos);
        break;
    }
    case PlaylistClear:
        player.clear();
        break;
    case OpEnd:
        return false;
    }
    // The argument check for the queries, and for calls that take none, where leftover data makes
    // the result false.
    return complete(args);
}
