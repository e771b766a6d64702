/*
 * Gives read access to an OLE2 compound file held in memory, through libgsf. open checks the
 * signature, wraps the bytes in a memory input without copying them (FALSE: libgsf does not free
 * them), and opens the directory root. Each reader owns its GsfInfile through a shared_ptr that
 * unrefs it. Every reader also holds a copy of the QByteArray, which shares the data, so the
 * buffer libgsf reads stays alive. Streams and storages are looked up by name on each call.
 */
#include "CompoundFileReader.h"

#include "GObjectPtr.h"
#include "GsfLibrary.h"

#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-memory.h>
#include <gsf/gsf-input.h>

namespace calvenne::ppt {

namespace {

constexpr char kSignature[] = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";

} // namespace

void CompoundFileReader::Unref::operator()(void *object) const
{
    if (object)
        g_object_unref(object);
}

bool CompoundFileReader::hasSignature(const QByteArray &bytes)
{
    return bytes.startsWith(QByteArrayView(kSignature, 8));
}

std::optional<CompoundFileReader> CompoundFileReader::open(const QByteArray &bytes)
{
    if (!hasSignature(bytes))
        return std::nullopt;
    gsf::prepareGsf();
    gsf::GObjectPtr<GsfInput> source(gsf_input_memory_new(
        reinterpret_cast<const guint8 *>(bytes.constData()), bytes.size(), FALSE));
    if (!source)
        return std::nullopt;
    GError *error = nullptr;
    GsfInfile *root = gsf_infile_msole_new(source.get(), &error);
    // The error detail is dropped; only a null root decides failure.
    if (error)
        g_error_free(error);
    if (!root)
        return std::nullopt;
    // Storing `bytes` in the reader keeps the buffer that libgsf reads valid for as long as the
    // reader lives.
    return CompoundFileReader(bytes, std::shared_ptr<GsfInfile>(root, Unref{}));
}

CompoundFileReader::CompoundFileReader(QByteArray bytes, std::shared_ptr<GsfInfile> root)
    : m_bytes(std::move(bytes)), m_root(std::move(root))
{
}

std::optional<CompoundFileReader> CompoundFileReader::storage(const char *name) const
{
    GsfInput *child = gsf_infile_child_by_name(m_root.get(), name);
    if (!child)
        return std::nullopt;
    // A child of that name that is a stream, not a storage, is released and refused.
    if (!GSF_IS_INFILE(child)) {
        g_object_unref(child);
        return std::nullopt;
    }
    // The child reader gets m_bytes too, so the buffer outlives the parent reader.
    return CompoundFileReader(m_bytes, std::shared_ptr<GsfInfile>(GSF_INFILE(child), Unref{}));
}

bool CompoundFileReader::hasStream(const char *name) const
{
    gsf::GObjectPtr<GsfInput> child(gsf_infile_child_by_name(m_root.get(), name));
    return child != nullptr;
}

std::optional<QByteArray> CompoundFileReader::readStream(const char *name, qsizetype maxSize) const
{
    gsf::GObjectPtr<GsfInput> child(gsf_infile_child_by_name(m_root.get(), name));
    if (!child)
        return std::nullopt;
    const gsf_off_t size = gsf_input_size(child.get());
    // Sizes that are negative or over maxSize are refused before anything is allocated, so maxSize
    // caps the memory a stream can take.
    if (size < 0 || size > maxSize)
        return std::nullopt;
    QByteArray data(qsizetype(size), Qt::Uninitialized);
    // A zero-size stream skips the read and gives an empty array.
    if (size > 0
        && !gsf_input_read(child.get(), size_t(size), reinterpret_cast<guint8 *>(data.data())))
        return std::nullopt;
    return data;
}

} // namespace calvenne::ppt
