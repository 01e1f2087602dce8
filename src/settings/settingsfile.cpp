/*
 * Moves the settings between the file and the live controls, with m_settings as the record in the
 * middle. Reading decodes the file into it, and apply() then hands its parts to the targets;
 * writing collects the targets' current values into it, encodes them and replaces the file. The
 * inner steps return a failure instead of showing it, and only ReadSettingsFile() and
 * WriteSettingsFile() put up a message. peek() stands apart: it decodes into a record of its own
 * and touches no control.
 */
#include "settings/settingsfile.h"

#include "platform/modalhost.h"
#include "platform/regularfile.h"
#include "settings/boardproperties.h"
#include "settings/settingscodec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace mireka {

namespace {
// Two folders, three panel pictures, ten sounds, the ticket plug-in path and the fixed date. It
// must grow with each string added to the codec's walk(), or maxFileSize() could refuse a long but
// valid file.
constexpr int StringSettingCount = 17;
}

SettingsFile::SettingsFile(const SettingsFileLocation &location, Settings &settings, SettingsTargets &targets,
                           ModalHost &host)
    : m_location(location)
    , m_settings(settings)
    , m_targets(targets)
    , m_host(host)
{
}

qint64 SettingsFile::maxFileSize()
{
    // The 428 bytes already include the strings' counts, so only their text is added: 428 + 17 *
    // 65535 = 1114523 bytes.
    return SettingsCodec::EmptyStringsFileSize + qint64(StringSettingCount) * SettingsCodec::MaxStringBytes;
}

std::optional<Settings> SettingsFile::peek(const SettingsFileLocation &location)
{
    const RegularFile::Content content = RegularFile::read(location.path(), maxFileSize());
    if (!content.ok()) {
        return std::nullopt;
    }
    Settings settings;
    // decode() returns a value only on failure, so true here means a short file.
    if (SettingsCodec::decode(content.bytes, settings)) {
        return std::nullopt;
    }
    return settings;
}

void SettingsFile::ReadSettingsFile()
{
    if (const SettingsOutcome failure = read()) {
        if (failure->number != SettingsError::FileNotFound && failure->number != SettingsError::BadFileName) {
            report(*failure);
        }
    }
}

SettingsOutcome SettingsFile::read()
{
    const QString path = m_location.path();
    // Only a missing file is the silent first start; a folder, a pipe or a
    // device in its place is a file that cannot be read, found at once
    // without waiting on it, and so is a file larger than any settings file.
    const RegularFile::Content content = RegularFile::read(path, maxFileSize());
    if (content.failure == RegularFile::Failure::Missing) {
        return SettingsFailure{SettingsError::FileNotFound, QStringLiteral("ファイルが見つかりません。")};
    }
    if (!content.ok()) {
        return SettingsFailure{SettingsError::PathAccess,
                               QStringLiteral("設定ファイルを読み込めません。%1(%2)")
                                   .arg(content.description(), QDir::toNativeSeparators(path))};
    }
    const QByteArray &bytes = content.bytes;

    // Decoded into the record only as a whole: a short file applies nothing.
    if (SettingsOutcome failure = SettingsCodec::decode(bytes, m_settings)) {
        return failure;
    }
    return apply();
}

// Stops at the first rejected value. What was handed over before that stays in place, and
// m_settings already holds the whole new record, unlike after a failed decode.
SettingsOutcome SettingsFile::apply()
{
    applyDigitColors(m_targets, m_settings.Digits, &m_settings.CellFormats);
    // FontMode and FontBold reach the control with SetProp.
    applyStoredStopName(m_targets.stopName(), m_settings.StopName);

    if (SettingsOutcome failure = m_targets.SetOptionInfo(m_settings)) {
        return failure;
    }
    if (SettingsOutcome failure = m_targets.SetCtrlDataInfo(m_settings.ControlPanel)) {
        return failure;
    }
    m_targets.SetFormInfo(m_settings.Board);
    // Comes last, since it applies the values that SetOptionInfo() has put into the options
    // dialog.
    m_targets.SetProp();
    return std::nullopt;
}

void SettingsFile::WriteSettingsFile()
{
    if (const SettingsOutcome failure = write()) {
        report(*failure);
    }
}

// The record is refreshed from the live controls before it is encoded, and keeps those values even
// when the file can't be written.
SettingsOutcome SettingsFile::write()
{
    // Cells count from 1 and the array from 0: cell 30 goes to CellFormats[29].
    for (int n = 1; n <= FareCellCount; ++n) {
        const DigitCellProperties &cell = m_targets.fareCell(n);
        CellFormat &format = m_settings.CellFormats[n - 1];
        format.ZeroMode = cell.ZeroMode();
        format.Shift = cell.Shift();
        format.FillZero = cell.FillZero();
    }
    m_targets.GetOptionInfo(m_settings);
    m_targets.GetCtrlDataInfo(m_settings.ControlPanel);
    m_targets.GetFormInfo(m_settings.Board);

    const QByteArray bytes = SettingsCodec::encode(m_settings);
    const QString folder = m_location.writeFolder();
    const QString native = QDir::toNativeSeparators(m_location.writePath());
    // mkpath() also succeeds when the folder is already there.
    if (!QDir().mkpath(folder)) {
        return SettingsFailure{
            SettingsError::PathAccess,
            QStringLiteral("設定ファイルのフォルダーを作れません。(%1)").arg(QDir::toNativeSeparators(folder))};
    }
    // The old file is replaced only by a complete new one that has reached
    // the disk.
    AtomicFileWriter writer(m_dataSync);
    writer.setRemoveLeftovers(true);
    const AtomicFileWriter::Outcome written = writer.write(m_location.writePath(), bytes);
    if (!written) {
        return std::nullopt;
    }
    using Kind = AtomicFileWriter::Failure::Kind;
    switch (written->kind) {
    case Kind::NoName:
    case Kind::Unreachable:
    case Kind::LinkTooLong:
    case Kind::NotRegular:
    case Kind::Link:
    case Kind::NotWritable:
    case Kind::CannotCreate:
        return SettingsFailure{SettingsError::PathAccess, QStringLiteral("設定ファイルを作れません。(%1)").arg(native)};
    case Kind::CannotFlush:
        return SettingsFailure{SettingsError::PathAccess,
                               QStringLiteral("設定ファイルをディスクに書き込めません。(%1)").arg(native)};
    // These kinds leave the switch for the general message below. With no default label, a
    // compiler can warn when a new kind is not listed.
    case Kind::CannotWrite:
    case Kind::Changed:
    case Kind::CannotReplace:
        break;
    }
    return SettingsFailure{SettingsError::PathAccess, QStringLiteral("設定ファイルを書き込めません。(%1)").arg(native)};
}

void SettingsFile::report(const SettingsFailure &failure)
{
    MessageRequest request;
    request.text = failure.messageText();
    request.buttons = MessageButtons::Ok;
    m_host.messageBox(request);
}

} // namespace mireka
