// Helper process of the link-swap race: exchanges two names of a folder (a folder and a symbolic
// link) as fast as it can, as another user racing a job would, until it is killed. Says
// "swapping" once it has made its first exchange.
#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc != 4 || ::chdir(argv[1]) != 0) return 2;
    bool said = false;
    for (;;) {
        if (::renameat2(AT_FDCWD, argv[2], AT_FDCWD, argv[3], RENAME_EXCHANGE) != 0) return 1;
        if (!said) {
            std::fputs("swapping\n", stdout);
            std::fflush(stdout);
            said = true;
        }
    }
}
