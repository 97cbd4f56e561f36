// Writes the window as the core starts it, the snapshot the page draws its first frame from
// while the core itself loads. Run under Node.js when the page is built.
#include "core.h"
#include "snapshot.h"

#include <cstdio>

int main()
{
    quorbin_start(0);
    if (std::fputs(quorbin_snapshot(), stdout) < 0 || std::fputc('\n', stdout) < 0 || std::fflush(stdout) != 0)
        return 1;
    return 0;
}
