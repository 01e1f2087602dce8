// hy3tool: checks fare data files and converts them to and from CSV.
#include "hy3tool.h"

#include "toolsupport/toolmain.h"

int main(int argc, char **argv)
{
    return mireka::toolsupport::runToolMain(argc, argv, mireka::hy3tool::run);
}
