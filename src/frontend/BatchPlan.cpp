/*
 * Turns command-line inputs into a BatchPlan. planBatch feeds each input to one Planner, which
 * records it as a presentation, a problem or a missing name, and walks folders through the given
 * lister. Folder walks go into sub-folders only when asked, and skip folders already reached by
 * canonical path. They also record files that are not presentations and folders with none. One
 * OutputFolderNames names the output folder of every presentation of the run.
 */
#include "BatchPlan.h"

#include "AutomationError.h"
#include "FileNameBytes.h"
#include "OutputFolderNames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <memory>

namespace calvenne::frontend {

namespace {

QString absoluteClean(const QString &path)
{
    // The path is made absolute first, then cleaned: "a/../b.ppt" given in /home/u becomes
    // /home/u/b.ppt, so one file spelled two ways without links gets one path.
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

bool isPresentationName(const QString &path)
{
    // The suffix is what follows the last dot, lower-cased: "Deck.PPTX" matches, while
    // "deck.pptx.bak" has the suffix "bak" and does not.
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == QLatin1String("ppt") || suffix == QLatin1String("pptx");
}

const QString kUndecodableName =
    QStringLiteral("the file name is not valid in the locale's encoding");

// Beside the file, the output folder would take the file's own name.
const QString kNoExtension = QStringLiteral(
    "the name has no extension, so no output folder can be named beside it: give one with -o");

class Planner {
public:
    // An empty outputDir stays empty and means output beside each presentation; any other is made
    // absolute and clean once, here.
    Planner(const QString &outputDir, bool recursive, const FolderLister &list)
        : m_outputDir(outputDir.isEmpty() ? QString() : absoluteClean(outputDir)),
          m_recursive(recursive), m_list(list)
    {
    }

    void addInput(const QString &input)
    {
        // First: such a name is looked up as another one (FileNameBytes.h).
        if (holdsUndecodableBytes(input)) {
            m_plan.problems << PlanProblem{input, kUndecodableName};
            return;
        }
        const QFileInfo info(input);
        if (info.isDir()) {
            const QString folder = absoluteClean(input);
            addFolder(folder, m_outputDir.isEmpty() ? folder : m_outputDir);
        } else if (info.exists()) {
            const QString path = absoluteClean(input);
            // A file named on its own is taken whatever its suffix; beside it, "notes" is refused
            // because its completeBaseName equals its file name (no dot), while "deck.ppt" has the
            // base name "deck" and is planned.
            if (!m_outputDir.isEmpty())
                addPresentation(path, m_outputDir);
            else if (info.completeBaseName() == info.fileName())
                m_plan.problems << PlanProblem{path, kNoExtension};
            else
                addPresentation(path, QFileInfo(path).path());
        } else {
            // Stored as typed, unlike the other lists, which hold absolute paths.
            m_plan.missing << input;
        }
    }

    // Moves the plan out, so it is called once, after the last addInput.
    BatchPlan take() { return std::move(m_plan); }

private:
    void addFolder(const QString &folder, const QString &outputRoot)
    {
        // Keyed by canonical path, so a folder and a link to it count as one, which also ends a
        // loop of links in a recursive walk.
        if (m_visited.contains(QFileInfo(folder).canonicalFilePath()))
            return; // reached again through a link: listed once
        m_visited.insert(QFileInfo(folder).canonicalFilePath());
        FolderListing listing;
        // A folder that cannot be listed becomes a problem and none of its sub-folders are walked;
        // the other inputs go on.
        try {
            listing = m_list(folder);
        } catch (const automation::AutomationError &error) {
            m_plan.problems << PlanProblem{folder, error.description()};
            return;
        }
        // The output folders given to this folder's presentations, to tell them apart from its
        // real sub-folders below.
        QSet<QString> outputFolders;
        int found = 0;
        // Such a presentation can be neither opened nor named in an output folder.
        for (const QString &file : listing.undecodable) {
            if (isPresentationName(file))
                m_plan.problems << PlanProblem{file, kUndecodableName};
            else
                m_plan.leftAside << file;
        }
        // Files are taken in listing order (name order from listLocalFolder), which decides which
        // presentation claims an output folder name first.
        for (const QString &file : listing.files) {
            if (isPresentationName(file)) {
                outputFolders << addPresentation(file, outputRoot);
                ++found;
            } else {
                m_plan.leftAside << file;
            }
        }
        // Presentations with undecodable names are not counted, so a folder holding only those is
        // listed here too.
        if (found == 0)
            m_plan.foldersWithoutPresentations << folder;
        if (!m_recursive)
            return;
        for (const QString &sub : listing.folders) {
            // Our own output folders from an earlier run hold no presentations.
            if (m_outputDir.isEmpty() && outputFolders.contains(sub))
                continue;
            // With an output folder given, each sub-folder's output root mirrors it: root /out for
            // /in gives /out/sub for /in/sub.
            addFolder(sub, m_outputDir.isEmpty()
                               ? sub
                               : outputRoot + QLatin1Char('/') + QFileInfo(sub).fileName());
        }
    }

    // Returns the output folder given to the presentation.
    QString addPresentation(const QString &path, const QString &outputRoot)
    {
        // The name is claimed inside outputRoot through the run's single OutputFolderNames, which
        // sees every earlier claim of the run.
        const PlannedPresentation planned{path, outputRoot, m_folderNames.claim(outputRoot, path)};
        m_plan.presentations << planned;
        return planned.outputFolder();
    }

    QString m_outputDir;
    bool m_recursive;
    const FolderLister &m_list;
    BatchPlan m_plan;
    conversion::OutputFolderNames m_folderNames;
    QSet<QString> m_visited;
};

} // namespace

// isDir and isFile follow links, so a link to a folder is listed as a folder; an entry that is
// neither goes into no list.
FolderListing listLocalFolder(const QString &folder)
{
    // The C library rather than QDir: QDir leaves out names that are not
    // valid in the locale's encoding without a word, and says nothing of a
    // folder it cannot read.
    const QByteArray encoded = QFile::encodeName(folder);
    // closedir runs when dir leaves scope, on the throw below as well as on return.
    std::unique_ptr<DIR, int (*)(DIR *)> dir(::opendir(encoded.constData()), ::closedir);
    if (!dir)
        throw automation::AutomationError(QStringLiteral("the folder cannot be read: ")
                                          + QString::fromLocal8Bit(std::strerror(errno)));
    FolderListing listing;
    while (const dirent *entry = ::readdir(dir.get())) {
        const QByteArray name(entry->d_name);
        if (name == "." || name == "..")
            continue;
        const QString path = folder + QLatin1Char('/') + decodeFileName(name);
        // Set aside before QFileInfo, since such a path names no file Qt can look up.
        if (holdsUndecodableBytes(path)) {
            listing.undecodable << path;
            continue;
        }
        const QFileInfo info(path);
        if (info.isDir())
            listing.folders << path;
        else if (info.isFile())
            listing.files << path;
    }
    // Sorted by QString order of the whole path, as readdir gives none; upper case comes first, so
    // "B.ppt" precedes "a.ppt".
    listing.files.sort();
    listing.folders.sort();
    listing.undecodable.sort();
    return listing;
}

// Inputs are planned in the order given; a file named twice is planned twice, as only folders are
// checked against those already visited.
BatchPlan planBatch(const QStringList &inputs, const QString &outputDir, bool recursive,
                    const FolderLister &list)
{
    Planner planner(outputDir, recursive, list);
    for (const QString &input : inputs)
        planner.addInput(input);
    return planner.take();
}

} // namespace calvenne::frontend
