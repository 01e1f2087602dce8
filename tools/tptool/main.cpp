// tptool: checks broadcast data files and the reading of their announcements.
#include "tptool.h"

#include "toolsupport/toolmain.h"

int main(int argc, char **argv)
{
    return mireka::toolsupport::runToolMain(
        argc, argv, [](const QByteArrayList &arguments, QTextStream &out, QTextStream &err) {
            return mireka::tptool::run(mireka::toolsupport::decodedArguments(arguments), out, err);
        });
}
