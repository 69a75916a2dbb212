// Helper process of the link-swap race: exchanges two names of a folder (a folder and a symbolic
// link) again and again, as another user racing a job would, until it is killed; between two
// exchanges it pauses a random time up to the microseconds its fourth argument gives, so that a
// job meets both names and swaps in the middle of its work. Says "swapping" once it has made its
// first exchange.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <random>

int main(int argc, char** argv) {
    if (argc != 5 || ::chdir(argv[1]) != 0) return 2;
    std::mt19937 random(std::random_device{}());
    std::uniform_int_distribution<int> pause(0, std::atoi(argv[4]));
    bool said = false;
    for (;;) {
        if (::renameat2(AT_FDCWD, argv[2], AT_FDCWD, argv[3], RENAME_EXCHANGE) != 0) return 1;
        if (!said) {
            std::fputs("swapping\n", stdout);
            std::fflush(stdout);
            said = true;
        }
        ::usleep(useconds_t(pause(random)));
    }
}
