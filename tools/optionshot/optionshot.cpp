// Shows the options dialog on each of its pages (and the sub-states a page
// hides by default) and saves a picture of each.
#include "platform/silentmodalhost.h"
#include "platform/systemclock.h"
#include "settings/options/frmoption.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QTextStream>

#include <functional>

namespace {

// Finds the button by its object name at any depth below the dialog. An unknown name is passed
// over silently, and the picture then shows the dialog unchanged.
void click(mireka::frmOption &dialog, const char *name)
{
    if (auto *button = dialog.findChild<QAbstractButton *>(QString::fromLatin1(name))) {
        button->click();
    }
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // QApplication has already taken Qt's own options out of argc, so "-platform offscreen out"
    // still counts as one folder.
    if (argc != 2) {
        QTextStream(stderr) << "usage: optionshot <output folder>\n";
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    QDir().mkpath(out.path());

    // The tool never opens a chooser; every question is answered "cancelled".
    mireka::SilentModalHost host;
    // Like the host, declared before the dialog so that it is destroyed after it.
    mireka::SystemClock clock;
    mireka::CustomColors customColors{};
    mireka::frmOption dialog(host, clock, customColors);
    dialog.show();

    struct Shot {
        const char *file;
        std::function<void()> prepare;
    };
    // The entries run in order on one dialog and their clicks add up: a sub-state picture needs
    // the page opened by the entry before it.
    const Shot shots[] = {
        {"options-page-0.png", [&] { click(dialog, "Option1(0)"); }},
        {"options-page-1.png", [&] { click(dialog, "Option1(1)"); }},
        {"options-page-1-individual.png", [&] { click(dialog, "Option3(1)"); }},
        {"options-page-2.png", [&] { click(dialog, "Option1(2)"); }},
        {"options-page-2-info-digits.png",
         [&] {
             // click() flips a check box rather than switching it on, so the result depends on its
             // state before.
             for (const char *box : {"Check3(0)", "Check3(1)", "Check3(2)", "Check3(3)"}) {
                 click(dialog, box);
             }
         }},
        {"options-page-3.png", [&] { click(dialog, "Option1(3)"); }},
        {"options-page-4.png", [&] { click(dialog, "Option1(4)"); }},
        {"options-page-4-prebroadcast.png", [&] { click(dialog, "Option5(0)"); }},
        {"options-page-5.png", [&] { click(dialog, "Option1(5)"); }},
        {"options-page-5-preview-on.png", [&] { click(dialog, "chkUseSeiriPrev"); }},
    };
    for (const Shot &shot : shots) {
        shot.prepare();
        // Lets layout and repaint work queued by the clicks run before the grab.
        QApplication::processEvents();
        const QString path = out.filePath(QString::fromLatin1(shot.file));
        // The first failure ends the run; pictures already saved stay.
        if (!dialog.grab().save(path)) {
            QTextStream(stderr) << "cannot write " << path << "\n";
            return 1;
        }
        QTextStream(stdout) << path << "\n";
    }
    return 0;
}
