// Prints every picture's shapes as one JSON object, for the web page's painter.
#include "scenejson.h"

#include <cstdio>

int main()
{
    const std::string all = quorbin::scene::serializeAll();
    std::fwrite(all.data(), 1, all.size(), stdout);
    std::fputc('\n', stdout);
    return std::ferror(stdout) ? 1 : 0;
}
