// The driver's hooks into the web core: the scripted dice and the state line. Built into the
// driver's core only.
#include "drivercore.h"

#include "coregame.h"
#include "stateline.h"

#include <emscripten/emscripten.h>

using namespace quorbin;
using namespace quorbin::webcore;

extern "C" {

EMSCRIPTEN_KEEPALIVE void quorbin_rand(float value) { game->queue.push(value); }
EMSCRIPTEN_KEEPALIVE int quorbin_ran_dry() { return game->queue.ranDry(); }

EMSCRIPTEN_KEEPALIVE const char* quorbin_state_line()
{
    text = stateLine(game->form, table());
    return text.c_str();
}
}
