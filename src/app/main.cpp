#include "CommandLineMain.h"
#include "ServeCommand.h"

#include <cstring>

using namespace calvenne;

int main(int argc, char **argv)
{
    // Before anything of Qt is made: the server's runs each make their own.
    if (argc >= 2 && std::strcmp(argv[1], "serve") == 0)
        return app::runServeCommand(argc, argv);
    return app::runCommandLine(argc, argv);
}
