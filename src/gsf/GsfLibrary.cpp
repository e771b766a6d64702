/*
 * Readies libgsf once per process: its GObject types are registered up front and its log output is
 * dropped.
 */
#include "GsfLibrary.h"

#include <gsf/gsf-doc-meta-data.h>
#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile-zip.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-memory.h>
#include <gsf/gsf-input-proxy.h>
#include <gsf/gsf-input.h>
#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-memory.h>
#include <gsf/gsf-output.h>
#include <gsf/gsf-shared-memory.h>

#include <mutex>

namespace calvenne::gsf {

namespace {

// Ignores every message it is given.
void dropLogMessage(const gchar *, GLogLevelFlags, const gchar *, gpointer) {}

void registerTypes()
{
    // Each call registers its type (and its parents) on first use.
    for (GType type :
         {gsf_input_get_type(), gsf_infile_get_type(), gsf_input_memory_get_type(),
          gsf_shared_memory_get_type(), gsf_input_proxy_get_type(), gsf_infile_msole_get_type(),
          gsf_infile_zip_get_type(), gsf_output_get_type(), gsf_outfile_get_type(),
          gsf_output_memory_get_type(), gsf_outfile_msole_get_type(), gsf_doc_meta_data_get_type(),
          gsf_doc_prop_get_type()})
        g_type_ensure(type);
}

void silenceWarnings()
{
    // Every level but error, which GLib treats as fatal, is routed to the dropping handler.
    const auto levels =
        GLogLevelFlags(G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING | G_LOG_LEVEL_MESSAGE
                       | G_LOG_LEVEL_INFO | G_LOG_LEVEL_DEBUG);
    // Only these three domains are silenced; other libraries keep their log output.
    for (const char *domain : {"libgsf", "libgsf:msole", "libgsf:zip"})
        g_log_set_handler(domain, levels, dropLogMessage, nullptr);
}

} // namespace

void prepareGsf()
{
    static std::once_flag once;
    // Concurrent first callers wait until this finishes, so none uses libgsf before its types
    // exist.
    std::call_once(once, [] {
        registerTypes();
        silenceWarnings();
    });
}

} // namespace calvenne::gsf
