#pragma once

#include "pluginfile.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

namespace mireka {

// Reads a ticket plug-in file (*.4SP): a text file of sections [4SP],
// [remarks], [companies] and [layout] (docs/ticket-plugins.md). It runs no
// code; everything is checked against fixed bounds, so a damaged or hostile
// file is rejected with the reason and the line, never half read.
class PluginReader
{
public:
    static constexpr qint64 MaxFileBytes = 256 * 1024;
    static constexpr int MaxTicketSize = 1000;
    static constexpr int MaxCoordinate = 4096;
    static constexpr int MaxFontSize = 200;
    static constexpr int MaxLineWidth = 64;
    static constexpr int MaxBars = 64;
    static constexpr int MaxRoute = 99999;
    static constexpr int MaxStop = 32767;
    static constexpr int MaxItems = 256;
    static constexpr int MaxCompanies = 64;
    static constexpr int MaxCompanyLength = 40;
    static constexpr int MaxTextLength = 256;
    static constexpr int MaxTitleLength = 64;
    static constexpr int MaxRemarksLength = 8000;

    struct Error {
        int line = 0; // 1-based; 0: the file as a whole
        QString message;
    };
    // Something read as the rules say that its author may not have meant.
    using Warning = Error;

    struct Result {
        std::optional<PluginFile> file; // empty when the file is refused
        Error error; // why it was refused
        std::vector<Warning> warnings; // of a file that was read

        bool ok() const { return file.has_value(); }
    };

    static Result read(const QByteArray &bytes);
    // Reads at most MaxFileBytes + 1 bytes, so a huge file costs nothing.
    static Result readFile(const QString &path);

    // The file's text: UTF-8 (a leading byte-order mark is skipped), or code
    // page 932 when the bytes are not valid UTF-8 and have no byte-order
    // mark. (read() refuses a file with the mark that is not UTF-8.)
    static QString decode(const QByteArray &bytes);
};

} // namespace mireka
