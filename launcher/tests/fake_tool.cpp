// Prints the name this program was started under, its working folder and its arguments, one per
// line.
#include <unistd.h>

#include <climits>
#include <cstdio>

int main(int argc, char** argv) {
    char folder[PATH_MAX];
    if (::getcwd(folder, sizeof folder) == nullptr) return 1;
    std::printf("%s\n%s\n", argv[0], folder);
    for (int i = 1; i < argc; ++i) std::printf("%s\n", argv[i]);
    return 0;
}
