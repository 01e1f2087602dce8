// tptool: checks broadcast data files and the reading of their announcements.
#include "tptool.h"

#include "toolsupport/toolmain.h"

int main(int argc, char **argv)
{
    return mireka::toolsupport::runToolMain(argc, argv, mireka::tptool::run);
}
