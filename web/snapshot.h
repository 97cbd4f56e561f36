// The window as the page draws it, as JSON: what the page is built with (start.cpp) and what the
// driver compares the running page with. The enums come by name.
#pragma once

extern "C" {
const char* quorbin_table();
const char* quorbin_fonts();
const char* quorbin_pictures();
const char* quorbin_enums();
const char* quorbin_snapshot();
}
