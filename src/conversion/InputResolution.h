#pragma once

#include "FileSystem.h"

#include <QString>
#include <QStringList>

namespace calvenne::conversion {

// What an input text names.
struct ResolvedInput {
    enum class Kind { Empty, Invalid, Folder, Presentation };
    Kind kind = Kind::Empty;
    // The folder every output folder is made in.
    QString inputFolder;
    // For a presentation: the input text itself. For a folder: filled by
    // listPresentations.
    QStringList presentations;
};

// An existing folder is a folder run; otherwise a text holding ".ppt" in any
// case is one presentation, whose folder is its parent (the current folder
// for a bare name); anything else is invalid.
ResolvedInput resolveInput(automation::FileSystem &fileSystem, const QString &input);

// The files of a folder whose names end in ".ppt" or ".pptx" in any case,
// sorted by name. Sub-folders are not looked at.
QStringList listPresentations(automation::FileSystem &fileSystem, const QString &folder);

} // namespace calvenne::conversion
