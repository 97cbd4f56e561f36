// The game core's C interface, which the page calls through the compiled module. Texts are
// UTF-8 JSON, valid until the next call that returns text. The model carries each control's
// accessible name, a slider's range and value, and its place among the stops of Tab, so the page
// keeps no rule of the game.
#pragma once

extern "C" {
void quorbin_start(int scripted);
const char* quorbin_model();
int quorbin_front(int x, int y);
int quorbin_click(int n);
int quorbin_release(int n, int x, int y);
const char* quorbin_spoken();
int quorbin_focus_next();
int quorbin_press(int n, int button, int shift, double x, double y);
int quorbin_tick();
int quorbin_timer();
int quorbin_in_progress();
int quorbin_slider_key(int track, int key);
int quorbin_key(int focused, int key);
}
