#pragma once

#include <glib.h>

/* Remote control of the xmms engine process. Every call takes the engine's
 * session number. With no engine listening each call returns 0, FALSE or
 * NULL at once; strings handed back are allocated with GLib and freed by
 * the caller with g_free.
 *
 * Wire protocol (version 1), over the UNIX stream socket
 * $XDG_RUNTIME_DIR/xmms.<session> when that folder is the user's and no one
 * else may write in it (else <tmp>/xmms-<uid>/xmms.<session>, a 0700 folder
 * of the user's; <tmp> is $TMPDIR or /tmp), open to the engine's own user
 * only; the client talks only to an engine of its own user:
 *   frame   = u32 length of the rest (1 .. 1 MiB), then the rest
 *   request = u8 version (1), u8 opcode (XmmsOp in xmmswire.h), arguments
 *   reply   = u8 version (1), u8 opcode echoed, results
 * Integers are i32, gains f32 (IEEE 754), both little-endian; a string is
 * its u32 byte count and its bytes, no terminator. Every request gets one
 * reply, in order. A frame the engine cannot parse ends that connection.
 * Titles travel as GB18030 bytes, paths as UTF-8. */

G_BEGIN_DECLS

gint xmms_remote_get_version(gint session);
/* Returns once the engine has saved its state, or after 3 s; every other
 * call waits at most 200 ms for its reply. */
void xmms_remote_quit(gint session);

void xmms_remote_play(gint session);
void xmms_remote_pause(gint session);
void xmms_remote_stop(gint session);
void xmms_remote_playlist_prev(gint session);
void xmms_remote_playlist_next(gint session);
void xmms_remote_set_playlist_pos(gint session, gint pos);
void xmms_remote_jump_to_time(gint session, gint ms);

gboolean xmms_remote_is_playing(gint session);
gboolean xmms_remote_is_paused(gint session);
gint xmms_remote_get_output_time(gint session);
gint xmms_remote_get_playlist_pos(gint session);
gint xmms_remote_get_playlist_length(gint session);
gint xmms_remote_get_playlist_time(gint session, gint pos);
gchar* xmms_remote_get_playlist_title(gint session, gint pos);
gchar* xmms_remote_get_playlist_file(gint session, gint pos);
void xmms_remote_get_info(gint session, gint* rate, gint* freq, gint* nch);

gboolean xmms_remote_is_shuffle(gint session);
void xmms_remote_toggle_shuffle(gint session);
gboolean xmms_remote_is_repeat(gint session);
void xmms_remote_toggle_repeat(gint session);

gint xmms_remote_get_main_volume(gint session);
void xmms_remote_set_main_volume(gint session, gint v);

gboolean xmms_remote_is_eq_active(gint session);
void xmms_remote_toggle_eq_active(gint session);
/* bands points at ten gains; get_eq fills *bands with a g_malloc'd array of
 * ten, or NULL with no engine. */
void xmms_remote_get_eq(gint session, gfloat* preamp, gfloat** bands);
void xmms_remote_set_eq(gint session, gfloat preamp, gfloat* bands);
gfloat xmms_remote_get_eq_preamp(gint session);
void xmms_remote_set_eq_preamp(gint session, gfloat preamp);
gfloat xmms_remote_get_eq_band(gint session, gint band);
void xmms_remote_set_eq_band(gint session, gint band, gfloat value);

/* s may hold several entries separated by "\r\n". */
void xmms_remote_playlist_add_url_string(gint session, gchar* s);
void xmms_remote_playlist_delete(gint session, gint pos);
void xmms_remote_playlist_clear(gint session);

G_END_DECLS
