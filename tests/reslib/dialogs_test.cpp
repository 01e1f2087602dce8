// The companion library's dialogs: each one built and answered through its
// real controls without exec(), and once through WidgetModalHost with exec()
// answered from a timer, as the program runs them.
#include "controls/digit/digitpreview.h"
#include "platform/colorref.h"
#include "platform/osinfo.h"
#include "platform/widgethelpers.h"
#include "reslib/colorchooserdialog.h"
#include "reslib/datechooserdialog.h"
#include "reslib/digitsettingsdialog.h"
#include "reslib/filechooserdialog.h"
#include "reslib/folderchooserdialog.h"
#include "reslib/versiondialog.h"
#include "reslib/widgetmodalhost.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <ostream>
#include <vector>

// Sets the dialogs' child controls directly and compares the values handed back, then goes through
// the host calls, which block until their dialog closes. Before such a call whenShown() has to be
// called: it leaves an event filter on the application that catches the next modal dialog and
// queues the answer into that dialog's event loop. The answer closes the dialog, the host call
// returns, and the test checks its result and its in-out arguments. PrintTo() stands in Qt's
// namespace because GoogleTest finds it there by the type of its argument.
QT_BEGIN_NAMESPACE
// Readable failures.
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE

namespace mireka {
namespace {

// --- digit-cell settings -------------------------------------------------

int litPixels(const QLabel *preview)
{
    // RGB32 gives every pixel a full alpha byte, so the comparison depends on the colour alone. It
    // is an exact match: a pixel blended with the background does not count as lit.
    const QImage image = preview->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
    const QRgb lit = rgbFromColorRef(0x0072D2F8);
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            n += image.pixel(x, y) == lit;
        }
    }
    return n;
}

TEST(DigitSettingsDialogTest, ShowsWhatComesIn)
{
    // The four numbers all differ (Keta 4, zero mode 2, shift 1, fill 3), so two arguments
    // exchanged on their way to the getters would show up.
    DigitSettingsDialog dialog(4, 2, 1, 3, paintDigitPreview);
    EXPECT_EQ(dialog.ZeroMode(), 2);
    EXPECT_EQ(dialog.Shift(), 1);
    EXPECT_EQ(dialog.FillZero(), 3);
    EXPECT_EQ(dialog.findChild<QLabel *>("lblKeta")->text(), QStringLiteral("4 桁"));
    EXPECT_EQ(dialog.zeroModeBox()->count(), 4);
    // The ranges a cell allows: shift 0 .. Keta - 1, fill 0 .. Keta.
    EXPECT_EQ(dialog.shiftBox()->maximum(), 3);
    EXPECT_EQ(dialog.fillZeroBox()->maximum(), 4);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("表示形式の設定"));
}

TEST(DigitSettingsDialogTest, EachButtonGivesItsResultAndValues)
{
    const struct {
        const char *button;
        int result;
        qint16 zeroMode, shift, fillZero; // handed back
    } cases[] = {
        {"cmdOK", DigitSettingsDialog::Applied, 3, 2, 4},
        {"cmdApplyAll", DigitSettingsDialog::ApplyToAll, 3, 2, 4},
        {"cmdCancel", DigitSettingsDialog::Cancelled, 0, 1, 0}, // what came in
    };
    // Each button gets a new dialog. The values going in (0, 1, 0) differ from the edited ones (3,
    // 2, 4) in every field, so a result taken from the wrong set cannot pass unnoticed.
    for (const auto &c : cases) {
        DigitSettingsDialog dialog(4, 0, 1, 0, paintDigitPreview);
        dialog.show();
        // The entry is looked up by the mode number stored as its data, so the test does not
        // depend on the order of the list.
        dialog.zeroModeBox()->setCurrentIndex(dialog.zeroModeBox()->findData(3));
        dialog.shiftBox()->setValue(2);
        dialog.fillZeroBox()->setValue(4);
        QTest::mouseClick(dialog.findChild<QPushButton *>(c.button), Qt::LeftButton);
        EXPECT_EQ(dialog.result(), c.result) << c.button;
        EXPECT_FALSE(dialog.isVisible());
        // None of the cases expects -9, so a variable that valuesFor() fails to write is caught.
        qint16 zeroMode = -9, shift = -9, fillZero = -9;
        dialog.valuesFor(dialog.result(), zeroMode, shift, fillZero);
        EXPECT_EQ(zeroMode, c.zeroMode) << c.button;
        EXPECT_EQ(shift, c.shift) << c.button;
        EXPECT_EQ(fillZero, c.fillZero) << c.button;
    }
}

TEST(DigitSettingsDialogTest, AcceptMeansThisCellOnly)
{
    DigitSettingsDialog dialog(4, 0, 0, 0, paintDigitPreview);
    dialog.accept();
    // This is 2 and not the 1 of QDialog::Accepted. The host test further down gets 1 back for the
    // apply-to-all button, so a plain accept() that gave 1 would change every cell instead of one.
    EXPECT_EQ(dialog.result(), 2);
}

TEST(DigitSettingsDialogTest, ValuesStoredOutOfRangeComeBackUntouched)
{
    // With Keta 4 all three values lie outside what the controls offer. A spin box cannot hold a
    // number beyond its range: if the dialog read back a clamped box, a shift of 5 would turn into
    // 3 and a mere OK would change stored data. The unknown mode 7 gets an entry of its own in the
    // list.
    DigitSettingsDialog dialog(4, 7, 5, -1, paintDigitPreview);
    EXPECT_EQ(dialog.ZeroMode(), 7);
    EXPECT_EQ(dialog.zeroModeBox()->currentText(), QStringLiteral("その他（7）"));
    EXPECT_EQ(dialog.Shift(), 5);
    EXPECT_EQ(dialog.FillZero(), -1);
    dialog.accept();
    qint16 zeroMode, shift, fillZero;
    dialog.valuesFor(dialog.result(), zeroMode, shift, fillZero);
    EXPECT_EQ(zeroMode, 7);
    EXPECT_EQ(shift, 5);
    EXPECT_EQ(fillZero, -1);
}

TEST(DigitSettingsDialogTest, PreviewFollowsTheControls)
{
    DigitSettingsDialog dialog(4, 0, 0, 0, paintDigitPreview);
    // The index is the place in the sample list that the next test checks (0, -1, no value, 7,
    // 120), so picPreview(3) is the picture of 7.
    const QLabel *zero = dialog.findChild<QLabel *>("picPreview(0)");
    const QLabel *seven = dialog.findChild<QLabel *>("picPreview(3)");
    ASSERT_TRUE(zero && seven);
    EXPECT_EQ(zero->pixmap().size(), QSize(52, 20));
    EXPECT_EQ(litPixels(zero), 0); // zero mode 0: 0 is blank
    const int sevenAlone = litPixels(seven);
    EXPECT_GT(sevenAlone, 0);
    dialog.zeroModeBox()->setCurrentIndex(1);
    EXPECT_GT(litPixels(zero), 0);
    dialog.fillZeroBox()->setValue(3); // 007: two zeros more
    EXPECT_GT(litPixels(seven), sevenAlone);
}

TEST(DigitSettingsDialogTest, AsksThePainterForEachSampleInTheFormatTheControlsHold)
{
    std::vector<DigitPreviewRequest> asked;
    const DigitPreviewPainter recording = [&asked](const DigitPreviewRequest &request) {
        asked.push_back(request);
        return QImage(4, 4, QImage::Format_RGB32);
    };
    // Keta 20: the preview shows at most the 15 positions a cell can have.
    DigitSettingsDialog dialog(20, 1, 2, 3, recording);
    // Drops the requests made while the dialog was being built, so what is counted next comes from
    // a single change of the zero mode.
    asked.clear();
    dialog.zeroModeBox()->setCurrentIndex(3);
    // The loop below indexes samples with the number of requests, so any count but five has to
    // stop the test here.
    ASSERT_EQ(asked.size(), 5u);
    // An empty optional is a cell without a value. It compares unequal to -1, so the two samples
    // cannot be mistaken for each other.
    const std::optional<qint16> samples[] = {qint16(0), qint16(-1), std::nullopt, qint16(7), qint16(120)};
    for (std::size_t i = 0; i < asked.size(); ++i) {
        EXPECT_EQ(asked[i].keta, 15);
        EXPECT_EQ(asked[i].zeroMode, 3);
        EXPECT_EQ(asked[i].shift, 2);
        EXPECT_EQ(asked[i].fillZero, 3);
        EXPECT_EQ(asked[i].value, samples[i]) << i;
    }
}

// --- version ---------------------------------------------------------------

TEST(VersionDialogTest, ShowsTheTextLineByLine)
{
    VersionDialog dialog(QStringLiteral("T52-000\r\nVersion 4.0"));
    EXPECT_EQ(dialog.text(), QStringLiteral("T52-000\nVersion 4.0"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("バージョン情報"));
    dialog.show();
    QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

// The control panel's key list in the version box, drawn at scale 1.5 (a
// desktop scaled by Qt): every key row starts at one x, whatever face its
// spaces and digits are drawn in (a line of Japanese text takes the
// Japanese face's spaces), and what the keys do stands in one column.
TEST(VersionDialogTest, KeyListLinesUpInColumnsAtScaleOneAndAHalf)
{
    const QString text = QStringLiteral("機種：T52-000\r\n\r\nキー操作\r\n  0～9（テンキーも）: テンキーの数字\r\n"
                                        "  R, テンキー /: 系統\r\n  Enter, テンキー Enter: リセット\r\n  N: 送り\r\n");
    VersionDialog dialog(text);
    EXPECT_EQ(dialog.text(), QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    constexpr qreal scale = 1.5;
    // The image has 1.5 times the dialog's size in pixels and says so through its pixel ratio, so
    // render() paints at that scale instead of enlarging a finished picture.
    QImage image((QSizeF(dialog.size()) * scale).toSize(), QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    dialog.render(&image);
    image.setDevicePixelRatio(1);

    // The text's lines: bands of dark pixels right of the icon, each with
    // its leftmost dark pixel.
    const int textLeft = int((dialog.findChild<QLabel *>(QStringLiteral("picIcon"))->geometry().right() + 1) * scale);
    // A row with a dark pixel opens a new entry if the row above had none; otherwise it can only
    // move the last entry further left. Rows giving -1, 40, 38, -1 make one line that starts at
    // 38. The empty line in the text has no dark pixels and makes no entry.
    std::vector<int> lineLefts;
    bool inLine = false;
    for (int y = 0; y < image.height(); ++y) {
        int left = -1;
        for (int x = textLeft; x < image.width() && left < 0; ++x) {
            if (qGray(image.pixel(x, y)) < 128) {
                left = x;
            }
        }
        if (left >= 0 && !inLine) {
            lineLefts.push_back(left);
        } else if (left >= 0) {
            lineLefts.back() = std::min(lineLefts.back(), left);
        }
        inLine = left >= 0;
    }
    ASSERT_GE(lineLefts.size(), 6u); // 機種, キー操作, four keys (and the OK button)
    // Entries 0 and 1 are the first line and the heading, and 2 to 5 are the key rows. The end
    // iterator is exclusive, hence 6, which the size check above guarantees.
    const auto keys = std::minmax_element(lineLefts.begin() + 2, lineLefts.begin() + 6);
    // Two pixels are allowed because the rows begin with different glyphs (0, R, E, N), whose ink
    // need not start at the same point of the character cell.
    EXPECT_LE(*keys.second - *keys.first, 2) << *keys.first << " to " << *keys.second;
    EXPECT_GT(*keys.first, lineLefts[1]); // indented under キー操作

    // The second column is compared by the labels' positions, not by pixels. The labels are
    // numbered from 1 for the key rows alone, and the count of 4 below means that all of them
    // share the x of the first.
    std::vector<int> valueLefts;
    for (int row = 1; row <= 4; ++row) {
        const auto *value = dialog.findChild<QLabel *>(indexed("lblRowValue", row));
        ASSERT_NE(value, nullptr) << row;
        valueLefts.push_back(value->x());
    }
    EXPECT_EQ(std::count(valueLefts.begin(), valueLefts.end(), valueLefts.front()), 4);
    EXPECT_EQ(dialog.findChild<QLabel *>(indexed("lblRowValue", 4))->text(), QStringLiteral("送り"));
    EXPECT_EQ(dialog.findChild<QLabel *>(indexed("lblRowName", 4))->text(), QStringLiteral("N:"));
}

// --- date ------------------------------------------------------------------

TEST(DateChooserDialogTest, StartsAtTheGivenDateAndReturnsTheChosenOne)
{
    DateChooserDialog dialog(QDate(2008, 4, 1));
    EXPECT_EQ(dialog.selectedDate(), QDate(2008, 4, 1));
    dialog.calendar()->setSelectedDate(QDate(2010, 1, 2));
    EXPECT_EQ(dialog.findChild<QLabel *>("lblDate")->text(), QStringLiteral("2010年1月2日（土）"));
    dialog.show();
    QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.selectedDate(), QDate(2010, 1, 2));
}

TEST(DateChooserDialogTest, AZeroedDateStartsToday)
{
    // Braces are needed here: with parentheses around QDate() the line would declare a function
    // instead of a dialog.
    DateChooserDialog dialog{QDate()};
    EXPECT_EQ(dialog.selectedDate(), QDate::currentDate());
    dialog.calendar()->setSelectedDate(QDate(2001, 1, 1));
    QTest::mouseClick(dialog.todayButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.selectedDate(), QDate::currentDate());
    QTest::mouseClick(dialog.cancelButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

// --- files and folders -----------------------------------------------------

QString nul(std::initializer_list<const char *> parts)
{
    // Builds a filter as the Windows file dialogs take it: each part ends in a NUL and one more
    // NUL ends the list, so two parts A and B give A, NUL, B, NUL, NUL. The NULs are added as
    // QChar because a C string would stop at the first one.
    QString s;
    for (const char *p : parts) {
        s += QString::fromUtf8(p) + QChar(u'\0');
    }
    return s + QChar(u'\0');
}

TEST(FileChooserDialogTest, WindowsFiltersBecomeQtFilters)
{
    // A filter holds pairs of description and patterns. Patterns already in the description are
    // rewritten with spaces for semicolons, and *.* becomes *; a description without them gets
    // them appended in brackets. An empty description ends the list, so the pairs after it are
    // dropped, and a description with no pattern after it gives nothing.
    const struct {
        QString filter;
        QStringList expected;
    } cases[] = {
        {nul({"整理券プラグイン(*.4SP)", "*.4SP"}), {"整理券プラグイン(*.4SP)"}},
        {nul({"サウンド(*.wav;*.mp3)", "*.wav;*.mp3", "すべてのファイル(*.*)", "*.*"}),
         {"サウンド(*.wav *.mp3)", "すべてのファイル(*)"}},
        {nul({"画像", "*.bmp;*.gif;*.jpg"}), {"画像 (*.bmp *.gif *.jpg)"}},
        {nul({"運賃データ", "*.hy3", "", "*.x", "後", "*.y"}), {"運賃データ (*.hy3)"}},
        {nul({"説明だけ"}), {}},
        {QString(), {}},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(FileChooserDialog::nameFiltersFrom(c.filter), c.expected) << c.filter.toStdString();
    }
}

TEST(FileChooserDialogTest, ChoosingAFileGivesItsFullPath)
{
    QTemporaryDir dir;
    QFile file(dir.filePath("路線.4SP"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    FileChooserDialog dialog(nul({"整理券プラグイン(*.4SP)", "*.4SP"}), file.fileName(),
                             QStringLiteral("プラグインの選択"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("プラグインの選択"));
    EXPECT_EQ(dialog.nameFilters(), QStringList{"整理券プラグイン(*.4SP)"});
    // Both sides are made canonical because the temporary folder may be reached through a symbolic
    // link, and then equal folders could have different paths.
    EXPECT_EQ(QDir(dialog.directory()).canonicalPath(), QDir(dir.path()).canonicalPath());
    // Qt's own dialog is built from widgets, which typeAndAccept() below relies on to find the
    // name field. A native dialog would have no such child.
    EXPECT_TRUE(dialog.testOption(QFileDialog::DontUseNativeDialog));
    EXPECT_EQ(dialog.chosenPath(), QString()); // not answered yet
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(QFileInfo(dialog.chosenPath()).canonicalFilePath(), QFileInfo(file.fileName()).canonicalFilePath());
}

TEST(FileChooserDialogTest, OpensAtTheFolderOfTheFileOrTheNearestOneLeft)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("音/鐘")));
    const QString folder = dir.filePath(QStringLiteral("音/鐘"));
    const struct {
        QString initialPath;
        QString opens;
    } cases[] = {
        {folder + QStringLiteral("/chime.wav"), folder}, // the file need not exist
        {folder, folder}, // a folder opens itself
        {folder + QStringLiteral("/gone/deeper/chime.wav"), folder}, // its folder has gone
        {dir.filePath(QStringLiteral("消えた/chime.wav")), dir.path()},
    };
    // The dialog climbs from the given path to the first folder that exists. For the third case
    // deeper and gone are both missing, so it ends at 鐘; in the last one the missing folder lies
    // directly under the temporary one.
    for (const auto &c : cases) {
        FileChooserDialog dialog(nul({"サウンド", "*.wav"}), c.initialPath, QString());
        EXPECT_EQ(QDir(dialog.directory()).canonicalPath(), QDir(c.opens).canonicalPath())
            << c.initialPath.toStdString();
    }
}

TEST(FileChooserDialogTest, CancelGivesNothing)
{
    // Braces again keep this from being read as a function declaration. The empty title shows that
    // the dialog then supplies one of its own.
    FileChooserDialog dialog{QString(), QString(), QString()};
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("ファイルを開く"));
    dialog.reject();
    EXPECT_EQ(dialog.chosenPath(), QString());
}

TEST(FolderChooserDialogTest, ChoosingAFolderGivesItsPath)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir("運賃"));
    FolderChooserDialog dialog(QStringLiteral("運賃データフォルダの選択"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("運賃データフォルダの選択"));
    EXPECT_EQ(dialog.fileMode(), QFileDialog::Directory);
    dialog.setDirectory(dir.path());
    dialog.selectFile(dir.filePath("運賃"));
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(QFileInfo(dialog.chosenPath()).canonicalFilePath(), QFileInfo(dir.filePath("運賃")).canonicalFilePath());
    FolderChooserDialog cancelled{QString()};
    cancelled.reject();
    EXPECT_EQ(cancelled.chosenPath(), QString());
}

// --- colour ------------------------------------------------------------------

TEST(ColorChooserDialogTest, ColoursGoInAndComeBackAsColorRefs)
{
    // Entries 0 to 15 correspond to the sixteen custom colours QColorDialog has. Entry 16 has no
    // place there, so the dialog itself must carry it through unchanged.
    CustomColors custom{};
    custom[0] = 0x000000FF; // red
    custom[15] = 0x00FF0000; // blue
    custom[16] = 0x00123456; // the spare
    // A COLORREF holds red in its lowest byte: 0x0072D2F8 is red F8 (248), green D2 (210) and blue
    // 72 (114), the reverse of a QRgb.
    ColorChooserDialog dialog(0x0072D2F8, custom);
    EXPECT_EQ(QColorDialog::customColor(0).rgb(), qRgb(255, 0, 0));
    EXPECT_EQ(QColorDialog::customColor(15).rgb(), qRgb(0, 0, 255));
    EXPECT_EQ(dialog.currentColor().rgb(), qRgb(248, 210, 114));

    // The custom colours are static in QColorDialog, shared by the whole process. Changing one
    // after the dialog was built shows that customColorsNow() reads the list at the time of the
    // call.
    QColorDialog::setCustomColor(3, QColor(0, 255, 0)); // the user adds one
    dialog.setCurrentColor(QColor(1, 2, 3));
    dialog.accept();
    // Red 1, green 2 and blue 3 come back with blue as the highest of the three bytes.
    EXPECT_EQ(dialog.chosenColor(), 0x00030201u);
    const CustomColors back = dialog.customColorsNow();
    EXPECT_EQ(back[0], 0x000000FFu);
    EXPECT_EQ(back[3], 0x0000FF00u);
    EXPECT_EQ(back[15], 0x00FF0000u);
    EXPECT_EQ(back[16], 0x00123456u);
}

TEST(ColorChooserDialogTest, CancelKeepsTheGivenColour)
{
    ColorChooserDialog dialog(0x00808080, CustomColors{});
    dialog.setCurrentColor(QColor(9, 9, 9));
    dialog.reject();
    // The dialog's current colour is 9, 9, 9 by now, so after a cancel chosenColor() has to fall
    // back on the colour it was given.
    EXPECT_EQ(dialog.chosenColor(), 0x00808080u);
}

// --- GetOsInfo -----------------------------------------------------------------

TEST(OsInfoTest, NamesTheRunningSystemButNeverVista)
{
    // The name depends on the machine running the test, so no particular one is expected.
    const QString name = GetOsInfo();
    EXPECT_FALSE(name.isEmpty());
    EXPECT_NE(name, QStringLiteral("Windows Vista"));
}

// --- through WidgetModalHost, with exec() ---------------------------------------

// Answers the next dialog of type D as soon as exec() has shown it and runs
// its event loop: the dialog's show is caught, not polled for, so neither a
// quiet nor a loaded machine changes the outcome. A dialog of another type
// shown meanwhile fails the test and is rejected, so a failing test cannot
// hang.
class AnswerWhenShown : public QObject
{
public:
    explicit AnswerWhenShown(std::function<bool(QDialog *)> answer)
        : m_answer(std::move(answer))
    {
        // A filter on the application sees the events of all its objects, so the dialog need not
        // exist yet. It stays installed until a modal dialog is shown; a test that creates one
        // must therefore go on to show a dialog, or a later test's dialog would get its answer.
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *dialog = qobject_cast<QDialog *>(watched);
        // Other events, other widgets and windows that are not modal pass by untouched. exec()
        // makes a dialog modal before showing it, so the dialogs awaited here meet the test.
        if (event->type() != QEvent::Show || !dialog || !dialog->isModal()) {
            return false;
        }
        // Taken off before the answer runs, so that one object answers one dialog. An answer can
        // then open a second dialog with its own whenShown(), as the keyboard test does.
        QCoreApplication::instance()->removeEventFilter(this);
        // Answered from the dialog's own event loop, once exec() runs it.
        QMetaObject::invokeMethod(
            dialog,
            [this, dialog] {
                if (!m_answer(dialog)) {
                    ADD_FAILURE() << "a dialog of another type appeared: " << dialog->metaObject()->className();
                    dialog->reject();
                }
                // Nothing else owns this object, so it removes itself once its answer has run.
                // Deferring that keeps it alive until this call has finished.
                deleteLater();
            },
            Qt::QueuedConnection);
        // The show event goes on to the dialog, which still needs it.
        return false;
    }

private:
    std::function<bool(QDialog *)> m_answer;
};

template<typename D>
void whenShown(std::function<void(D *)> answer)
{
    // The wrapper turns the typed answer into one for any QDialog and returns false for another
    // type, which makes the filter fail the test and reject that dialog. With D as QDialog itself
    // every dialog matches, so such an answer has to check which one it got.
    new AnswerWhenShown([answer](QDialog *shown) {
        auto *dialog = qobject_cast<D *>(shown);
        if (dialog) {
            answer(dialog);
        }
        return dialog != nullptr;
    });
}

// Chooses path in Qt's own file dialog as a user would: in its folder, its
// name typed into the name field, which has the focus (the dialog ignores
// selectFile() then), and accepted. Nothing waits for the dialog to list the
// folder: a name typed counts whether the list holds it yet or not. A dialog
// that does not take the path fails the test and is rejected.
void typeAndAccept(QFileDialog *dialog, const QString &path)
{
    const QFileInfo chosen(path);
    // The folder is set first because the bare name typed below is resolved against it.
    dialog->setDirectory(chosen.absolutePath());
    if (auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))) {
        name->setFocus();
        // Removes a name the dialog may have filled in, which would otherwise be joined to the
        // typed one.
        name->clear();
        for (const QChar ch : chosen.fileName()) {
            // keyClicks() takes only ASCII; a key event carries any text.
            QTest::sendKeyEvent(QTest::Click, name, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        }
        EXPECT_EQ(name->text(), chosen.fileName());
        // accept() is protected in QFileDialog but public in QDialog. The call through the base
        // class is still virtual, so the file dialog's own checks run.
        static_cast<QDialog *>(dialog)->accept(); // the 開く button's slot
    } else {
        ADD_FAILURE() << "Qt's file dialog has no name field";
    }
    // A dialog that refuses the name stays open, and the host call waiting in exec() would never
    // return without the reject().
    if (dialog->isVisible()) {
        ADD_FAILURE() << "the dialog did not take " << path.toStdString();
        dialog->reject();
    }
}

class WidgetModalHostTest : public ::testing::Test
{
protected:
    // GoogleTest makes a new fixture for each test, so no home window or other state of the host
    // passes from one test to the next.
    WidgetModalHost host;
};

TEST_F(WidgetModalHostTest, DigitSettingsApplyToAll)
{
    whenShown<DigitSettingsDialog>([](DigitSettingsDialog *d) {
        EXPECT_EQ(d->Shift(), 1);
        d->zeroModeBox()->setCurrentIndex(3);
        d->fillZeroBox()->setValue(2);
        QTest::mouseClick(d->applyToAllButton(), Qt::LeftButton);
    });
    // These go in as the cell's present format and come out as the chosen one. The shift is left
    // alone in the dialog and must still be 1 afterwards, while the other two change.
    qint16 zeroMode = 0, shift = 1, fillZero = 0;
    EXPECT_EQ(host.digitSettingsDialog(nullptr, 4, zeroMode, shift, fillZero, paintDigitPreview), 1);
    EXPECT_EQ(zeroMode, 3);
    EXPECT_EQ(shift, 1);
    EXPECT_EQ(fillZero, 2);
}

TEST_F(WidgetModalHostTest, DigitSettingsCancelHandsBackWhatCameIn)
{
    whenShown<DigitSettingsDialog>([](DigitSettingsDialog *d) {
        // Changes a control first, so that cancelling has an edit to throw away.
        d->shiftBox()->setValue(0);
        QTest::mouseClick(d->cancelButton(), Qt::LeftButton);
    });
    qint16 zeroMode = 2, shift = 3, fillZero = 4;
    EXPECT_EQ(host.digitSettingsDialog(nullptr, 4, zeroMode, shift, fillZero, paintDigitPreview), 0);
    EXPECT_EQ(zeroMode, 2);
    EXPECT_EQ(shift, 3);
    EXPECT_EQ(fillZero, 4);
}

TEST_F(WidgetModalHostTest, VersionShowsItsTextLineByLine)
{
    whenShown<VersionDialog>([](VersionDialog *d) {
        EXPECT_EQ(d->text(), QStringLiteral("a\nb"));
        d->accept();
    });
    host.versionDialog(nullptr, QStringLiteral("a\r\nb"));
}

TEST_F(WidgetModalHostTest, DateIsChosenOrLeftAlone)
{
    whenShown<DateChooserDialog>([](DateChooserDialog *d) {
        d->calendar()->setSelectedDate(QDate(2008, 4, 1));
        d->accept();
    });
    QDate date;
    EXPECT_EQ(host.dateDialog(nullptr, date), 1);
    EXPECT_EQ(date, QDate(2008, 4, 1));
    whenShown<DateChooserDialog>([](DateChooserDialog *d) { d->reject(); });
    // A null date makes the dialog start at today, so a cancel that wrote the dialog's selection
    // back would leave a valid date here.
    QDate untouched;
    EXPECT_EQ(host.dateDialog(nullptr, untouched), 0);
    EXPECT_FALSE(untouched.isValid());
}

TEST_F(WidgetModalHostTest, ColourIsChosenOrLeftAlone)
{
    whenShown<ColorChooserDialog>([](ColorChooserDialog *d) {
        d->setCurrentColor(QColor(0, 0, 255));
        d->accept();
    });
    // White goes in and blue comes out as 0x00FF0000. The second call starts from that blue, so
    // the same value afterwards shows that a cancel does not write to it.
    std::uint32_t color = 0x00FFFFFF;
    CustomColors custom{};
    EXPECT_EQ(host.chooseColor(nullptr, color, custom), 1);
    EXPECT_EQ(color, 0x00FF0000u);
    whenShown<ColorChooserDialog>([](ColorChooserDialog *d) { d->reject(); });
    EXPECT_EQ(host.chooseColor(nullptr, color, custom), 0);
    EXPECT_EQ(color, 0x00FF0000u);
}

TEST_F(WidgetModalHostTest, FileIsChosenOrNone)
{
    QTemporaryDir dir;
    QFile file(dir.filePath("12tp.csv"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // The answer may hold references to the test's locals because it runs inside the host call
    // below, while they are still alive.
    whenShown<FileChooserDialog>([&](FileChooserDialog *d) { typeAndAccept(d, file.fileName()); });
    const QString chosen =
        host.openFileDialog(nullptr, nul({"放送データ", "*.csv"}), dir.path(), QStringLiteral("放送"));
    EXPECT_EQ(QFileInfo(chosen).canonicalFilePath(), QFileInfo(file.fileName()).canonicalFilePath());
    whenShown<FileChooserDialog>([](FileChooserDialog *d) { d->reject(); });
    EXPECT_EQ(host.openFileDialog(nullptr, QString(), QString(), QString()), QString());
}

TEST_F(WidgetModalHostTest, FolderIsChosenOrNone)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir("放送"));
    whenShown<FolderChooserDialog>([&](FolderChooserDialog *d) { typeAndAccept(d, dir.filePath("放送")); });
    EXPECT_EQ(QFileInfo(host.folderDialog(nullptr, QStringLiteral("フォルダ"))).canonicalFilePath(),
              QFileInfo(dir.filePath("放送")).canonicalFilePath());
    whenShown<FolderChooserDialog>([](FolderChooserDialog *d) { d->reject(); });
    EXPECT_EQ(host.folderDialog(nullptr, QString()), QString());
}

// The program writes its own files only: Qt's dialogs keep their state (the
// colour chooser's custom colours, the file chooser's history) to themselves
// instead of writing QtProject.conf to the user's configuration folder (each
// test process has its own, see testmain.cpp).
TEST_F(WidgetModalHostTest, QtDialogsWriteNoFileOfTheirOwn)
{
    const QDir configHome(qEnvironmentVariable("XDG_CONFIG_HOME"));
    ASSERT_TRUE(configHome.exists());
    QFile::remove(configHome.filePath("QtProject.conf")); // one a dialog made outside the host
    // Listed after the removal and with hidden files, so that any file written by the dialogs
    // makes the second list differ.
    const QStringList before = configHome.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);

    whenShown<ColorChooserDialog>([](ColorChooserDialog *d) {
        d->setCurrentColor(QColor(1, 2, 3));
        d->accept();
    });
    std::uint32_t color = 0;
    CustomColors custom{};
    custom[0] = 0x00123456;
    EXPECT_EQ(host.chooseColor(nullptr, color, custom), 1);
    EXPECT_EQ(custom[0], 0x00123456u); // kept through the dialog all the same
    whenShown<FileChooserDialog>([](FileChooserDialog *d) { d->reject(); });
    host.openFileDialog(nullptr, QString(), QString(), QString());
    whenShown<FolderChooserDialog>([](FolderChooserDialog *d) { d->reject(); });
    host.folderDialog(nullptr, QString());
    // QSettings can leave its writing to the event loop, so pending events are run before the
    // folder is listed again.
    QCoreApplication::processEvents();

    EXPECT_EQ(configHome.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), before);
}

TEST_F(WidgetModalHostTest, QtTextsAreJapaneseWhileTheHostLives)
{
    if (!QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + "/qtbase_ja.qm")) {
        GTEST_SKIP() << "qt6-translations-l10n is not installed";
    }
    EXPECT_TRUE(host.hasQtTranslation());
    // The text is compared with its own source, not with fixed Japanese wording, which may differ
    // between Qt releases. The ampersand belongs to the source text, and without it the lookup
    // would find nothing.
    EXPECT_NE(QCoreApplication::translate("QColorDialog", "&Basic colors"), QStringLiteral("&Basic colors"));
}

} // namespace
// The keyboard goes back to the home window (the control panel) once a
// message box or dialog has closed, whichever window had it before (a
// window manager may hand it to any); a box stands over the home window,
// or over the dialog it comes from, and closing it leaves that dialog the
// keyboard.
TEST_F(WidgetModalHostTest, KeyboardGoesBackHomeAfterEveryMessageAndDialog)
{
    QWidget home;
    home.setGeometry(450, 500, 300, 150);
    QWidget other;
    other.setGeometry(20, 20, 300, 200);
    home.show();
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&home));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
    host.setHomeWindow(&home);
    QDialog dialog;
    // The last button is the only one in a plain message and No in a question, so the same answer
    // serves both cases.
    const auto answerBox = [&home](QMessageBox *box) {
        EXPECT_EQ(box->parentWidget(), &home);
        box->buttons().constLast()->click();
    };
    struct Case {
        const char *what;
        std::function<void()> run;
    };
    const Case cases[] = {
        {"OK of a message",
         [&] {
             whenShown<QMessageBox>(answerBox);
             host.messageBox({QStringLiteral("経路データがありません"), QString(), MessageIcon::Exclamation});
         }},
        {"No to a question",
         [&] {
             whenShown<QMessageBox>(answerBox);
             EXPECT_EQ(host.messageBox({QStringLiteral("Mirekaを終了しますか？"), QString(), MessageIcon::Question,
                                        MessageButtons::YesNo}),
                       MessageAnswer::No);
         }},
        {"the version box",
         [&] {
             whenShown<VersionDialog>([](VersionDialog *d) { d->accept(); });
             host.versionDialog(&home, QStringLiteral("機種：T52-000"));
         }},
        {"a dialog of the program, with a message from it",
         [&] {
             whenShown<QDialog>([&](QDialog *d) {
                 EXPECT_EQ(d, &dialog);
                 // Set up inside the outer answer, when the first filter is already gone. The
                 // message box then runs its own loop within that of the dialog, and its parent
                 // has to be the dialog and not the home window.
                 whenShown<QMessageBox>([&](QMessageBox *box) {
                     EXPECT_EQ(box->parentWidget(), &dialog);
                     box->buttons().constLast()->click();
                 });
                 host.messageBox({QStringLiteral("エラー"), QString()});
                 // Closing the box must leave the dialog modal and running. The active window is
                 // waited for because the window manager changes it in its own time.
                 EXPECT_EQ(QApplication::activeModalWidget(), &dialog);
                 EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
                 d->accept();
             });
             host.execDialog(&dialog);
         }},
    };
    for (const Case &c : cases) {
        // The keyboard is first moved away from the home window and seen to have arrived.
        // Otherwise the home window could be active at the end without the host having done
        // anything.
        other.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&other)) << c.what;
        c.run();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&home)) << c.what;
    }
    // The host belongs to the fixture and outlives the local home window, so it must let go of the
    // pointer before that window is destroyed.
    host.setHomeWindow(nullptr);
}

} // namespace mireka
