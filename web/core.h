// The game core's C interface, which the page calls through the compiled module. Texts are
// UTF-8 JSON, valid until the next call that returns text. The model carries each control's
// accessible name, a slider's range and value, and its place among the stops of Tab, so the page
// keeps no rule of the game; the enums come by name.
#pragma once

extern "C" {
void quorbin_start(int scripted);
const char* quorbin_table();
const char* quorbin_model();
const char* quorbin_fonts();
const char* quorbin_pictures();
const char* quorbin_snapshot();
int quorbin_front(int x, int y);
int quorbin_click(int n);
const char* quorbin_spoken();
int quorbin_focus_next();
int quorbin_press(int n, int button, int shift, double x, double y);
int quorbin_tick();
int quorbin_timer();
int quorbin_in_progress();
void quorbin_rand(float value);
int quorbin_ran_dry();
const char* quorbin_state_line();
int quorbin_slider_key(int track, int key);
int quorbin_key(int focused, int key);
const char* quorbin_enums();
}
