// The game in a window.
#include <cstdio>

int main() {
    std::fprintf(stderr, "screwgame: the window front end is not built yet; use screwgame-headless\n");
    return 1;
}
