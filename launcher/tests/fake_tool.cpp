// Prints the name this program was started under and its working folder, one per line.
#include <unistd.h>

#include <climits>
#include <cstdio>

int main(int, char** argv) {
    char folder[PATH_MAX];
    if (::getcwd(folder, sizeof folder) == nullptr) return 1;
    std::printf("%s\n%s\n", argv[0], folder);
    return 0;
}
