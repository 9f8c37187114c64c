// Prints the program folder it finds for itself, its bytes as they are. The folder tests run copies
// of it from folders of their own.
#include "startup/Folders.h"

#include <cstdio>
#include <string>

int main()
{
    const std::string folder = kalv::programFolder();
    std::fwrite(folder.data(), 1, folder.size(), stdout);
    return 0;
}
