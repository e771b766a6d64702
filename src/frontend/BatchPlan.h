#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace calvenne::frontend {

// One presentation of a command-line run and where its output goes.
struct PlannedPresentation {
    QString path;       // absolute
    QString outputRoot; // absolute: the folder the output folder is made in
    QString folderName; // the output folder's name inside outputRoot
    QString outputFolder() const { return outputRoot + QLatin1Char('/') + folderName; }
};

// A presentation or folder that fails before any conversion starts.
struct PlanProblem {
    QString path;
    QString reason;
};

// What the inputs of `calvenne convert` name.
struct BatchPlan {
    QList<PlannedPresentation> presentations;
    QList<PlanProblem> problems;
    // Inputs that do not exist: bad usage, nothing is converted.
    QStringList missing;
    // Files of folder runs that are not presentations.
    QStringList leftAside;
    // Folders listed in which no presentation was found.
    QStringList foldersWithoutPresentations;
};

// The entries directly inside a folder, absolute paths sorted by name.
struct FolderListing {
    QStringList files;
    QStringList folders;
    // Names not valid in the locale's encoding, holding their bytes as
    // decodeFileName does (FileNameBytes.h): they can be shown, not opened.
    QStringList undecodable;
};

// Lists a folder; throws AutomationError when it cannot be read.
using FolderLister = std::function<FolderListing(const QString &folder)>;
FolderListing listLocalFolder(const QString &folder);

// Resolves the inputs: a folder gives its .ppt and .pptx files (any case, in
// name order; with `recursive` those of its sub-folders too), any other
// existing file is one presentation. Output folders go beside each
// presentation, or into `outputDir` (mirroring sub-folders of a recursive
// run); a file named on its own whose name has no extension needs
// `outputDir`, as its output folder would take its own name beside it.
// Inputs are expected as decodeFileName gives them. Output folders are named
// as in every run (OutputFolderNames.h): no two presentations share one.
BatchPlan planBatch(const QStringList &inputs, const QString &outputDir, bool recursive,
                    const FolderLister &list = listLocalFolder);

} // namespace calvenne::frontend
