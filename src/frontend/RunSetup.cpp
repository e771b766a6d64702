/*
 * Fills a ConverterState with the given front services, pointers to this object's own file system
 * and pattern, the fixed texts and the initial heading colours. The footer text is built from the
 * edition label, so the label is set first.
 */
#include "RunSetup.h"

#include "FixedTexts.h"
#include "HeadingChoice.h"

namespace calvenne::frontend {

void RunSetup::prepare(state::ConverterState &state, automation::Engines &engines,
                       automation::MessageBox &messages, automation::StatusSink &status)
{
    state.Engines = &engines;
    state.FileSystem = &m_fileSystem;
    state.LineBreakPattern = &m_pattern;
    state.MessageBox = &messages;
    state.Status = &status;
    state.EditionLabel = state::FixedTexts::editionLabel();
    state.FooterText = state::FixedTexts::footerText(state.EditionLabel);
    HeadingChoice::initial().applyTo(state);
}

} // namespace calvenne::frontend
