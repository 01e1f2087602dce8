#pragma once

#include "board/startdefaultsoptions.h"
#include "settings/settings.h"
#include "settings/settingsfailure.h"
#include "settings/settingssource.h"
#include "settings/ticketpagecontrols.h"

#include <QDialog>

#include <array>
#include <functional>
#include <vector>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace mireka {

class CheckBox;
class Clock;
class ColorButton;
class ModalHost;
class OptionButton;
class OptionTargets;
class PushButton;
class Vel_Degit;

// The options dialog "オプション". It keeps the settings of folders, ticket
// numbers and panels, digits, stop name, sounds and ticket preview: other
// windows read them as a Settings record (current(), a SettingsSource) at
// the moment they need them; one table binds each setting to its control,
// walked both ways. The dialog is made hidden at start-up, without its
// controls: until it is first shown it holds the settings in a record, put
// in and read by the same table rows (a value a control would reject is
// refused by its row), and its hundreds of controls cost the start nothing.
// At the first showing the controls are made, the record goes into them and
// from then on they hold the settings. It is only hidden again by OK (it
// has no cancel and no close box). It applies its values outside itself
// only through OptionTargets (board, control panel, ticket preview) and
// shows its choosers through the ModalHost. Page 5's plug-in buttons
// Command1 ("..."), Command11 (remove) and Command7 (fixed date) are bound
// by the ticket preview's TicketPluginPage, handed them by ticketPageBuilt
// when they are made; the dialog keeps the page's frames following
// chkUseSeiriPrev and Label10's first date.
// OK refuses a new path that the settings file cannot hold (a character with
// no code page 932 form of its own): the field keeps its old value, a
// message says why; and it warns of a new sound file that would play
// nothing, which is kept.
class frmOption : public QDialog, public StartDefaultsOptions, public SettingsSource
{
    Q_OBJECT
public:
    // customColors: the colour chooser's 17 custom slots, kept in the
    // application's Settings record and updated in place by the chooser.
    frmOption(ModalHost &host, const Clock &clock, mireka::CustomColors &customColors, QWidget *parent = nullptr);
    ~frmOption() override;

    // The sound choosers' filter (every sound type at once, then each), in
    // the file dialog's form; also the passenger bell's chooser's.
    static QString soundChooserFilter();

    // The windows SetProp and SetOptionInfo reach; null: those steps do nothing.
    void setTargets(OptionTargets *targets);

    // Opens a folder in the desktop's file browser (Command10); true when
    // the desktop took it. The desktop's own by default (and for null).
    using FolderOpener = std::function<bool(const QString &folder)>;
    void setFolderOpener(FolderOpener opener);

    // Applies the dialog's values to the board, its cells and the stop-name
    // control (OK and the settings read).
    void SetProp();
    // The six dialog-held parts of settings from their controls (or the
    // record held until they are made).
    void GetOptionInfo(Settings &settings) const;
    // The six parts into their controls (or the record held until they are
    // made), in the settings file's order, with the enable and show rules of
    // each check box and option button, the control panel's backlight
    // re-applied, the preview cell recoloured and the stored plug-in loaded
    // last. A value a control rejects (a list index beyond its list, a check
    // value other than 0, 1, 2) ends it there.
    SettingsOutcome SetOptionInfo(const Settings &settings);
    // The board's start-up values, before the settings file is read: Check1
    // (0 or 1; another value is ignored) and the colours of Command5(0..2).
    void setTicketNumberAutoDisplay(qint16 check) override;
    void setTicketNumberColors(ColorRef off, ColorRef on1, ColorRef on2) override;

    // Loads the ticket plug-in at path (through OptionTargets): 0 or 2.
    int SetPlgin(const QString &path);

    // The page now in front (0 .. 5) and the sound sub-page (0 before
    // broadcast, 1 forward/back).
    int currentPage() const { return m_page; }
    int currentSoundPage() const { return m_soundPage; }
    void showPage(int index);
    void showSoundPage(int index);

    // The six dialog-held parts as they stand now (the other parts at their
    // defaults).
    Settings current() const override;

    // Whether the controls have been made (at the first showing).
    bool controlsBuilt() const { return m_built; }
    // The controls of page 5 that the ticket plug-in page drives; all null
    // until the controls are made.
    const TicketPageControls &ticketPageControls() const { return m_ticketPageControls; }

    // The controls are made before the first showing.
    void setVisible(bool visible) override;
    // The dialog has no cancel: Escape does nothing.
    void reject() override;

signals:
    // The controls have just been made and hold the settings; page 5's are
    // these.
    void ticketPageBuilt(const TicketPageControls &controls);

protected:
    void closeEvent(QCloseEvent *event) override;
    // A title bar without window buttons is asked for at every showing; a
    // dialog the window system minimises anyway comes straight back, so it
    // is never left hidden while the other windows wait for it disabled.
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void buildControls();
    void build();
    void connectReactions();
    void load();
    SettingsOutcome putSettings(const Settings &settings, bool sideSteps);
    void showPreviewColors(ColorRef back, ColorRef unlit, ColorRef lit);

    // Shows the folder chooser; the chosen folder or "" when cancelled.
    QString GetPathString();
    // Colour chooser for one colour button; the button takes a confirmed colour.
    void GetBtnColor(ColorButton *button);
    void choosePanelPicture(int index);
    void chooseSound(int index);
    void chooseFixedDate();
    // Command10: the folder of Text2(index) in the file browser; a folder
    // that is not there or cannot be opened is told in a message.
    void openFolder(int index);
    static bool openInFileBrowser(const QString &folder);
    void applyPreviewColors();
    void updateFrame3();
    void updateInfoDigits();
    void updatePanelFrames();
    void updateTicketPreviewFrames();
    // The index selectBacklight gets for the panel's selected backlight.
    int backlightIndex() const;
    // OK refuses a path typed or chosen since the last OK (or the settings
    // read) that the settings file cannot hold: the field gets its old value
    // back and a message names it; true when anything was refused.
    bool refuseUnsavablePaths();
    // OK warns of a sound typed or chosen since that would play nothing
    // (missing, not named WAV, MP3 or MID, not readable as one); the path
    // stays.
    void warnOfSilentSounds();
    void keepAcceptedPaths();

    ModalHost &m_host;
    const Clock &m_clock;
    mireka::CustomColors &m_customColors;
    OptionTargets *m_targets = nullptr;
    FolderOpener m_folderOpener = &frmOption::openInFileBrowser;
    int m_page = 0;
    int m_soundPage = 1;

    // Until the controls are made: the settings (only the table's fields
    // are ever set) and the colours the preview cell last took.
    bool m_built = false;
    Settings m_held;
    std::array<ColorRef, 3> m_heldPreview{};

    std::array<PushButton *, 6> m_pageButtons{}; // Option1(0..5)
    std::array<QGroupBox *, 6> m_pageFrames{}; // Frame1(0..5)
    QButtonGroup *m_pageGroup = nullptr;
    QPushButton *m_okButton = nullptr; // Command4

    std::array<QLineEdit *, 2> m_folderBoxes{}; // Text2(0..1)
    std::array<QPushButton *, 2> m_folderChooserButtons{}; // Command3(0..1)
    std::array<QPushButton *, 2> m_openFolderButtons{}; // Command10(0..1)

    CheckBox *m_ticketNumberAutoBox = nullptr; // Check1
    QGroupBox *m_ticketNumberFrame = nullptr; // Frame3
    std::array<ColorButton *, 3> m_ticketNumberColorButtons{}; // Command5(0..2)
    QComboBox *m_numberingStyleList = nullptr; // Combo2
    CheckBox *m_zeroPadBox = nullptr; // Check2
    std::array<OptionButton *, 8> m_panelOptions{}; // Option3(0..7)
    std::array<QGroupBox *, 3> m_panelPictureFrames{}; // Frame6(0..2)
    std::array<QLineEdit *, 3> m_panelPictureBoxes{}; // txtSelectPanel(0..2)
    std::array<QPushButton *, 3> m_panelPictureButtons{}; // Command6(0..2)

    std::array<ColorButton *, 3> m_digitColorButtons{}; // Command8(0..2)
    Vel_Degit *m_digitPreview = nullptr; // Vel_Degit1
    std::array<CheckBox *, 5> m_infoDigitBoxes{}; // Check3(0..4)
    std::array<QComboBox *, 5> m_infoDigitLists{}; // Combo4(0..4)

    std::array<ColorButton *, 3> m_stopNameColorButtons{}; // Command9(0..2)
    QComboBox *m_stopNameFontList = nullptr; // Combo3
    CheckBox *m_stopNameBoldBox = nullptr; // Check4
    QComboBox *m_nextPrefixModeList = nullptr; // Combo6
    QComboBox *m_nextPrefixFontList = nullptr; // Combo5
    CheckBox *m_nextPrefixBoldBox = nullptr; // Check5

    std::array<QLineEdit *, 11> m_soundBoxes{}; // txtSelectSound(0..10), no index 2
    std::array<QPushButton *, 11> m_soundChooserButtons{}; // cmdSelectSound(0..10), no index 2
    std::array<PushButton *, 2> m_soundPageButtons{}; // Option5(0..1)
    QButtonGroup *m_soundPageGroup = nullptr;
    std::array<QGroupBox *, 2> m_soundPageFrames{}; // Frame2(0..1)
    std::array<OptionButton *, 4> m_soundChoiceOptions{}; // Option2(0..3)
    std::array<OptionButton *, 2> m_stepSoundPlayOptions{}; // Option6(0..1)
    std::array<OptionButton *, 2> m_preBroadcastPlayOptions{}; // Option7(0..1)
    QComboBox *m_stepSoundColumnList = nullptr; // Combo1

    CheckBox *m_ticketPreviewBox = nullptr; // chkUseSeiriPrev
    QGroupBox *m_pluginFrame = nullptr; // Frame10
    QGroupBox *m_dateFrame = nullptr; // Frame7
    QLineEdit *m_pluginPathBox = nullptr; // txtSeiriPlgDir
    std::array<OptionButton *, 3> m_dateOptions{}; // Option4(0..2)
    QLabel *m_dateLabel = nullptr; // Label10

    // The text boxes that hold paths, each with its name for the operator
    // and the value it had at the last OK or settings read.
    struct PathBox {
        QLineEdit *box;
        QString field;
        QString accepted;
    };
    std::vector<PathBox> m_pathFields;

    // The control of each row of the binding table (one row per setting,
    // in the order stored values are put in), by row: walked one way by
    // SetOptionInfo, the other by GetOptionInfo and current().
    std::vector<QWidget *> m_boundControls;
    TicketPageControls m_ticketPageControls;
};

} // namespace mireka
