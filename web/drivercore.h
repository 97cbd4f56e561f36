// The driver's hooks into the web core, for scripted games: the dice, and the state line.
#pragma once

extern "C" {
void quorbin_rand(float value);
int quorbin_ran_dry();
const char* quorbin_state_line();
}
