/*
 * Hands one file's bytes to the program's atomic writer and turns a failure it reports into a
 * phrase for the user; success becomes an empty string.
 */
#include "safeoutput.h"

#include "filekind.h"

namespace mireka::hy3tool::safeoutput {

QString whyNotWritten(const AtomicFileWriter::Failure &failure)
{
    using Kind = AtomicFileWriter::Failure::Kind;
    switch (failure.kind) {
    case Kind::NotRegular:
        return (failure.throughLink ? QStringLiteral("it leads to %1") : QStringLiteral("it is %1"))
                   .arg(filekind::describe(failure.fileType))
            + QStringLiteral(", not a file; name a new or regular file");
    case Kind::Link:
        return QStringLiteral(
            "it is a symbolic link, which is not followed: remove the link, or give --follow-links to write "
            "the file it leads to");
    case Kind::CannotCreate:
        return QStringLiteral("cannot make a file in its folder: %1").arg(failure.reason());
    // Kinds without hy3tool wording of their own keep the writer's reason as it stands.
    default:
        return failure.reason();
    }
}

QString writeFile(const QByteArray &path, const QByteArray &bytes, bool followLinks)
{
    AtomicFileWriter writer;
    writer.setFollowLinks(followLinks);
    writer.addNative(path, bytes);
    const AtomicFileWriter::Outcome written = writer.commit();
    // The outcome tests true on failure, when it holds the details, so success takes the empty
    // branch.
    return written ? whyNotWritten(*written) : QString();
}

} // namespace mireka::hy3tool::safeoutput
