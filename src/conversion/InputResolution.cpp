/*
 * Turns an input text into a folder run, a single presentation or an invalid request, and lists a
 * folder's presentation files through the FileSystem service rather than the disk directly.
 */
#include "InputResolution.h"

#include <QFileInfo>

namespace calvenne::conversion {

ResolvedInput resolveInput(automation::FileSystem &fileSystem, const QString &input)
{
    ResolvedInput resolved;
    // Empty input keeps kind Empty, with no folder and no files.
    if (input.isEmpty())
        return resolved;
    if (fileSystem.FolderExists(input)) {
        resolved.kind = ResolvedInput::Kind::Folder;
        resolved.inputFolder = input;
        return resolved;
    }
    // A plain substring test: "a.pptx", "deck.PPT" and "x.ppt.bak" all pass, which is why an
    // existing folder is checked first.
    if (input.contains(QStringLiteral(".ppt"), Qt::CaseInsensitive)) {
        resolved.kind = ResolvedInput::Kind::Presentation;
        // QFileInfo::path() gives "." for a bare name and "/" at the root,
        // so output folders never land in the root by accident.
        resolved.inputFolder = QFileInfo(input).path();
        resolved.presentations << input;
        return resolved;
    }
    resolved.kind = ResolvedInput::Kind::Invalid;
    return resolved;
}

QStringList listPresentations(automation::FileSystem &fileSystem, const QString &folder)
{
    QStringList presentations;
    for (const QString &file : fileSystem.GetFolderFiles(folder)) {
        if (file.endsWith(QLatin1String(".ppt"), Qt::CaseInsensitive)
            || file.endsWith(QLatin1String(".pptx"), Qt::CaseInsensitive))
            presentations << file;
    }
    return presentations;
}

} // namespace calvenne::conversion
