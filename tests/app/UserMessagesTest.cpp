#include "CommandLineOptions.h"
#include "FileNameBytes.h"
#include "QtPrinters.h"
#include "TerminalText.h"

#include <gtest/gtest.h>

using namespace calvenne;

namespace {

// Qt would write into a folder of another name (U+FFFD for the byte).
TEST(OutputDir, ANameNotValidInTheLocaleIsBadUsage) {
    const ParsedCommandLine parsed =
        parseCommandLine({QStringLiteral("convert"), QStringLiteral("a.ppt"), QStringLiteral("-o"),
                          decodeFileName("out\xe9")});
    EXPECT_EQ(parsed.action, ParsedCommandLine::Action::UsageError);
    EXPECT_EQ(escapedText(parsed.error),
              QStringLiteral("--output-dir: the folder name out\\351 is not valid in the locale's encoding"));
}

} // namespace
