#pragma once

// Process-wide settings the face loads at start and the input, lyric and
// settings code read.
extern int keycode_volume_up;
extern int keycode_volume_down;
extern int keycode_enter;
extern int keycode_up;
extern int keycode_down;
extern int keycode_left;
extern int keycode_right;
extern int keycode_lock;
extern int lrcfont;
extern bool sltfwd;
extern bool textcodec;
extern int volume;
extern bool bass_booster;
extern bool audio_3d;

// State shared between the refresh, the input handlers and the lyric display.
extern bool Blrc;
extern int lrc_pos;
extern int keypad_locking;
