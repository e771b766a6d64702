/*
 * Opens a byte buffer as a ZIP archive through libgsf and reads parts by case-insensitive name
 * within size limits. Folders are opened lazily and cached under their case-folded path, each with
 * an index from folded child name to entry position, so a folder is opened once however many parts
 * are read from it. A name goes through openPart, which may retry with percent escapes decoded,
 * then openEntry, which resolves the folder and finds the leaf; the three read methods differ in
 * how they bound sizes and report failure.
 */
#include "ZipPackage.h"

#include "AutomationError.h"
#include "GsfLibrary.h"

#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile-zip.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-memory.h>
#include <gsf/gsf-input.h>

#include <QUrl>

namespace calvenne::pptx {

namespace {

// Input beginning with these bytes is not tried as ZIP; refuseOle2 reports it instead.
const QByteArray kOle2Signature = QByteArray::fromHex("d0cf11e0a1b11ae1");

// A ZIP archive nests folders, not parts; deeper paths than this are not a
// presentation's and only cost lookups.
constexpr int kMaxPathComponents = 32;

QString folded(const QString &name)
{
    return name.toCaseFolded();
}

// Always throws: a compound file with an EncryptedPackage stream gets the password message, any
// other, or one libgsf cannot open, the generic one.
[[noreturn]] void refuseOle2(GsfInput *source)
{
    GError *error = nullptr;
    gsf::GObjectPtr<GsfInfile> ole(gsf_infile_msole_new(source, &error));
    g_clear_error(&error);
    if (ole) {
        gsf::GObjectPtr<GsfInput> stream(gsf_infile_child_by_name(ole.get(), "EncryptedPackage"));
        if (stream)
            throw automation::AutomationError(QStringLiteral(
                "The presentation is encrypted with a password and cannot be opened."));
    }
    throw automation::AutomationError(
        QStringLiteral("The file is an OLE2 compound document, not an Office Open XML package."));
}

} // namespace

// The empty check comes before libgsf is touched, and the OLE2 check before the ZIP attempt, so an
// encrypted document reports its password rather than a bad archive.
ZipPackage::ZipPackage(const QByteArray &bytes) : m_bytes(bytes)
{
    if (m_bytes.isEmpty())
        throw automation::AutomationError(QStringLiteral("The presentation file is empty."));
    gsf::prepareGsf();
    // FALSE leaves the buffer with m_bytes, which therefore has to outlive m_source.
    m_source.reset(gsf_input_memory_new(reinterpret_cast<const guint8 *>(m_bytes.constData()),
                                        m_bytes.size(), FALSE));
    if (!m_source)
        throw automation::AutomationError(QStringLiteral("The presentation file is empty."));
    if (m_bytes.startsWith(kOle2Signature))
        refuseOle2(m_source.get());

    GError *error = nullptr;
    gsf::GObjectPtr<GsfInfile> root(gsf_infile_zip_new(m_source.get(), &error));
    g_clear_error(&error);
    if (!root)
        throw automation::AutomationError(QStringLiteral(
            "The file is not a presentation package: it is not a readable ZIP archive."));
    // The root sits under the empty path, which is where every recursion in directory() ends.
    Directory top{std::move(root), {}};
    indexChildren(top);
    m_directories.emplace(QString(), std::move(top));
}

ZipPackage::~ZipPackage() = default;

void ZipPackage::indexChildren(Directory &folder)
{
    const int count = gsf_infile_num_children(folder.infile.get());
    folder.indexByFoldedName.reserve(qMax(count, 0));
    for (int i = 0; i < count; ++i) {
        // The first of two entries with the same name wins, as in a lookup by name.
        const char *name = gsf_infile_name_by_index(folder.infile.get(), i);
        if (!name)
            continue;
        const QString key = folded(QString::fromUtf8(name));
        if (!folder.indexByFoldedName.contains(key))
            folder.indexByFoldedName.insert(key, i);
    }
}

ZipPackage::Directory *ZipPackage::directory(const QString &foldedPath,
                                             const QStringList &components)
{
    // Memoised and recursive: for "ppt/slides" not yet cached it resolves "ppt" from the root,
    // then opens, indexes and caches "slides" inside it.
    auto found = m_directories.find(foldedPath);
    if (found != m_directories.end())
        return &found->second;
    // The parent is the path without its last component.
    const QStringList parentComponents = components.mid(0, components.size() - 1);
    const QString parentPath = folded(parentComponents.join(QLatin1Char('/')));
    Directory *parent = directory(parentPath, parentComponents);
    if (!parent)
        return nullptr;
    const auto index = parent->indexByFoldedName.constFind(folded(components.last()));
    if (index == parent->indexByFoldedName.constEnd())
        return nullptr;
    GsfInput *child = gsf_infile_child_by_index(parent->infile.get(), index.value());
    if (!child)
        return nullptr;
    // A child that is a plain stream, not a folder, is released here since no GObjectPtr owns it
    // yet.
    if (!GSF_IS_INFILE(child) || gsf_infile_num_children(GSF_INFILE(child)) < 0) {
        g_object_unref(child);
        return nullptr;
    }
    Directory entry{gsf::GObjectPtr<GsfInfile>(GSF_INFILE(child)), {}};
    indexChildren(entry);
    return &m_directories.emplace(foldedPath, std::move(entry)).first->second;
}

gsf::GObjectPtr<GsfInput> ZipPackage::openEntry(const QString &partName)
{
    // Leading and doubled slashes drop out: "/ppt/slides/slide1.xml" gives leaf "slide1.xml" in
    // folder "ppt/slides"; an empty name, or one deeper than kMaxPathComponents, counts as absent.
    QStringList components = partName.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (components.isEmpty() || components.size() > kMaxPathComponents)
        return nullptr;
    const QString leaf = components.takeLast();
    Directory *folder = directory(folded(components.join(QLatin1Char('/'))), components);
    if (!folder)
        return nullptr;
    const auto index = folder->indexByFoldedName.constFind(folded(leaf));
    if (index == folder->indexByFoldedName.constEnd())
        return nullptr;
    gsf::GObjectPtr<GsfInput> entry(gsf_infile_child_by_index(folder->infile.get(), index.value()));
    // Only here, with the name indexed but the entry not opening, is failure an error instead of
    // an absence.
    if (!entry) {
        // Listed in the central directory, but its local header is broken.
        throw automation::AutomationError(
            QStringLiteral("The presentation package is damaged: part \"%1\" cannot be read.")
                .arg(partName));
    }
    return entry;
}

gsf::GObjectPtr<GsfInput> ZipPackage::openPart(const QString &partName)
{
    gsf::GObjectPtr<GsfInput> entry = openEntry(partName);
    // The decoded retry runs only when the literal name found nothing: "/a%20b.xml" is then tried
    // as "/a b.xml".
    if (!entry && partName.contains(QLatin1Char('%'))) {
        // Packages disagree on whether the ZIP entry of "/a%20b.xml" is
        // named with the escape or with the character it stands for.
        entry = openEntry(QUrl::fromPercentEncoding(partName.toUtf8()));
    }
    // A folder answers as absent, so readPart reports nothing instead of reading a directory.
    if (entry && GSF_IS_INFILE(entry.get())
        && gsf_infile_num_children(GSF_INFILE(entry.get())) >= 0)
        return nullptr; // a folder, not a part
    return entry;
}

std::optional<QByteArray> ZipPackage::readAll(GsfInput *entry, qint64 size)
{
    // A zero-size part gives an empty array without reading; otherwise one read must fill all size
    // bytes or the result is nullopt.
    QByteArray data(static_cast<qsizetype>(size), Qt::Uninitialized);
    if (size > 0
        && !gsf_input_read(entry, static_cast<size_t>(size),
                           reinterpret_cast<guint8 *>(data.data())))
        return std::nullopt;
    return data;
}

std::optional<QByteArray> ZipPackage::readPart(const QString &partName)
{
    gsf::GObjectPtr<GsfInput> entry = openPart(partName);
    if (!entry)
        return std::nullopt;

    const gsf_off_t size = gsf_input_size(entry.get());
    // A negative size or one over kMaxPartSize fails before the total is checked or changed.
    if (size < 0 || size > kMaxPartSize)
        throw automation::AutomationError(
            QStringLiteral(
                "The presentation package is damaged: part \"%1\" is larger than %2 MiB.")
                .arg(partName)
                .arg(kMaxPartSize / (1024 * 1024)));
    // A part refused for the total leaves the total as it was.
    if (m_totalRead + size > kMaxTotalSize)
        throw automation::AutomationError(
            QStringLiteral(
                "The presentation package is damaged: its parts add up to more than %1 MiB.")
                .arg(kMaxTotalSize / (1024 * 1024)));
    // With 250 MiB counted, a 10 MiB part makes 260 > 256 and throws above; a part that passes is
    // counted before decompressing, so one that then fails keeps its share.
    m_totalRead += size;

    std::optional<QByteArray> data = readAll(entry.get(), size);
    if (!data)
        throw automation::AutomationError(
            QStringLiteral(
                "The presentation package is damaged: part \"%1\" cannot be decompressed.")
                .arg(partName));
    return data;
}

std::optional<QByteArray> ZipPackage::readMedia(const QString &partName, qint64 maxBytes)
{
    gsf::GObjectPtr<GsfInput> entry;
    try {
        // openPart's throw for a broken entry becomes nullopt here, as do an oversized size and a
        // failed read.
        entry = openPart(partName);
    } catch (const automation::AutomationError &) {
        return std::nullopt; // listed, but its entry is broken
    }
    if (!entry)
        return std::nullopt;
    const gsf_off_t size = gsf_input_size(entry.get());
    if (size < 0 || size > maxBytes)
        return std::nullopt;
    return readAll(entry.get(), size);
}

QByteArray ZipPackage::readRequiredPart(const QString &partName)
{
    // A name that is absent or a folder throws here; size and decompression failures come from
    // readPart.
    std::optional<QByteArray> data = readPart(partName);
    if (!data)
        throw automation::AutomationError(
            QStringLiteral("The presentation package is damaged: part \"%1\" is missing.")
                .arg(partName));
    return *std::move(data);
}

} // namespace calvenne::pptx
