/*
 * Builds an OLE2 compound file in a memory buffer. Each given stream is written as a child of the
 * root, then both summary streams are written from one metadata object. The root is then closed
 * and the buffer copied out. Any libgsf failure throws through fail(), naming the stream or stage
 * that failed.
 */
#include "CompoundFile.h"

#include "AutomationError.h"
#include "GObjectPtr.h"
#include "GsfLibrary.h"

#include <gsf/gsf-doc-meta-data.h>
#include <gsf/gsf-meta-names.h>
#include <gsf/gsf-msole-utils.h>
#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-memory.h>

namespace calvenne::wordprocessor {

namespace {

[[noreturn]] void fail(const char *what)
{
    throw automation::AutomationError(
        QStringLiteral("Could not build the compound file: %1").arg(QLatin1String(what)));
}

void insertText(GsfDocMetaData *meta, const char *name, const QString &text)
{
    // An empty value adds no property at all, so the summary streams leave it out.
    if (text.isEmpty())
        return;
    GValue *value = g_new0(GValue, 1);
    g_value_init(value, G_TYPE_STRING);
    g_value_set_string(value, text.toUtf8().constData());
    gsf_doc_meta_data_insert(meta, g_strdup(name), value); // takes both
}

// Closes a child stream; libgsf reports a failed write only here.
void writeChild(GsfOutfile *root, const char *name, const auto &write)
{
    const gsf::GObjectPtr<GsfOutput> child(gsf_outfile_new_child(root, name, FALSE));
    if (!child)
        fail(name);
    const bool written = write(child.get());
    // The close runs first even when the write failed, so the child is always closed before fail()
    // throws.
    if (!gsf_output_close(child.get()) || !written)
        fail(name);
}

} // namespace

QByteArray CompoundFile::build(const ClassId &classId,
                               const std::vector<CompoundFileStream> &streams,
                               const CompoundFileSummary &summary)
{
    gsf::prepareGsf();
    const gsf::GObjectPtr<GsfOutput> memory(gsf_output_memory_new());
    {
        const gsf::GObjectPtr<GsfOutfile> root(gsf_outfile_msole_new(memory.get()));
        // The class id is passed as its raw 16-byte array.
        if (!root || !gsf_outfile_msole_set_class_id(GSF_OUTFILE_MSOLE(root.get()), classId.data()))
            fail("root");
        for (const CompoundFileStream &stream : streams) {
            writeChild(root.get(), stream.name, [&](GsfOutput *output) {
                return gsf_output_write(output, static_cast<size_t>(stream.data.size()),
                                        reinterpret_cast<const guint8 *>(stream.data.constData()));
            });
        }
        const gsf::GObjectPtr<GsfDocMetaData> meta(gsf_doc_meta_data_new());
        insertText(meta.get(), GSF_META_NAME_TITLE, summary.title);
        insertText(meta.get(), GSF_META_NAME_GENERATOR, summary.application);
        // A leading \005 byte is how compound files mark property-set streams. The last argument
        // picks which of the two property sets libgsf writes from the same metadata.
        writeChild(root.get(), "\005SummaryInformation", [&](GsfOutput *output) {
            return gsf_doc_meta_data_write_to_msole(meta.get(), output, FALSE);
        });
        writeChild(root.get(), "\005DocumentSummaryInformation", [&](GsfOutput *output) {
            return gsf_doc_meta_data_write_to_msole(meta.get(), output, TRUE);
        });
        if (!gsf_output_close(GSF_OUTPUT(root.get())))
            fail("root");
    }
    // The bytes are read only after the inner block has closed the root and released it and the
    // metadata.
    const auto *bytes = gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(memory.get()));
    const gsf_off_t size = gsf_output_size(memory.get());
    if (!bytes || size <= 0)
        fail("memory");
    // QByteArray copies the bytes, so the result outlives the memory output that is released on
    // return.
    return QByteArray(reinterpret_cast<const char *>(bytes), static_cast<qsizetype>(size));
}

} // namespace calvenne::wordprocessor
