#pragma once

#include "HeadingStyle.h"
#include "OutputTarget.h"
#include "PresentationSession.h"
#include "ProgressTargets.h"
#include "Services.h"
#include "WordSession.h"

#include <QString>

namespace calvenne::state {

// The state one conversion works on. The window owns one; the command line
// owns one per job, so two conversions can run side by side without sharing
// anything. Its pieces are kept apart by who reads them, so a function that
// needs one piece takes that piece and a ConverterState binds to it.
struct ConverterState : OutputTarget,
                        Services,
                        HeadingStyle,
                        PresentationSession,
                        WordSession,
                        ProgressTargets {
    // Fixed texts.
    QString FooterText;
    QString EditionLabel;
};

} // namespace calvenne::state
