/*
 * Holds the shared settings and their starting values, which stand until other code changes them;
 * the key codes start at 0.
 */
#include "faceglobals.h"

int keycode_volume_up = 0;
int keycode_volume_down = 0;
int keycode_enter = 0;
int keycode_up = 0;
int keycode_down = 0;
int keycode_left = 0;
int keycode_right = 0;
int keycode_lock = 0;
int lrcfont = 18;
bool sltfwd = false;
bool textcodec = false;
int volume = 45;
bool bass_booster = true;
bool audio_3d = false;

bool Blrc = false;
int lrc_pos = 2;
int keypad_locking = 0;
